# The kill soak: pyramid-kill-soak plays the real program and kills it with SIGKILL at random
# moments, checking the saved game and the statistics after each kill. A short run is a test;
# `make soak-kill` runs the long one.
add_executable(pyramid-kill-soak ${PROJECT_SOURCE_DIR}/tools/soak/KillSoak.cpp)
pyramid_target_defaults(pyramid-kill-soak)
target_link_libraries(pyramid-kill-soak PRIVATE pyramid_game SQLite::SQLite3)
if(PYRAMID_BUILD_TESTS)
  add_test(NAME app_kill_soak_short
           COMMAND pyramid-kill-soak $<TARGET_FILE:pyramid> --kills 8 --seed 19 --min-ms 400 --max-ms 2500)
  # The first kill points of each action (make soak-killpoints tries them all).
  add_test(NAME app_kill_points_short
           COMMAND bash ${PROJECT_SOURCE_DIR}/tools/soak/kill_points.sh $<TARGET_FILE:pyramid>
                   $<TARGET_FILE:pyramid-kill-soak> --short)
  set_tests_properties(app_kill_points_short PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
  # A data folder of the version before the store kept the running game.
  add_test(NAME app_older_folder
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/app/older_folder.sh $<TARGET_FILE:pyramid>
                   $<TARGET_FILE:pyramid-kill-soak>)
endif()
