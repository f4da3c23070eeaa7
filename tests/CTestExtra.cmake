# The JNI bridge and its round trip on the JDK: the game's JNI library loaded into a real JVM
# whose host classes (java/host/full, java/host/bare) record every call. A small probe library
# (java/probe) holds the test-only natives, so the game's library ships without them.

# Without a JDK there is no bridge to load (cmake/JniBridge.cmake): the round trips are listed and
# report themselves skipped, so that a run without a JDK says what it did not check.
if(NOT TARGET pyramid_jni)
  foreach(host full bare)
    add_test(NAME host_jni_round_trip_${host}
      COMMAND sh -c "echo 'No JDK (javac and jni.h): the JNI bridge is not built'; exit 77")
    set_tests_properties(host_jni_round_trip_${host} PROPERTIES SKIP_RETURN_CODE 77)
  endforeach()
  return()
endif()

add_library(pyramid_jni_probe SHARED ${PROJECT_SOURCE_DIR}/java/probe/HostProbe.cpp)
pyramid_target_defaults(pyramid_jni_probe)
# The probe reaches the bridge through the game's library, not a second copy of the static ones:
# it takes their headers only.
target_include_directories(pyramid_jni_probe PRIVATE ${PYRAMID_JNI_INCLUDE_DIRS}
                           $<TARGET_PROPERTY:pyramid_host,INCLUDE_DIRECTORIES>)
target_link_libraries(pyramid_jni_probe PRIVATE pyramid_jni)

set(jni_java_out ${PROJECT_BINARY_DIR}/java)
file(GLOB_RECURSE jni_test_java CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/java/test/*.java)
set(jni_stamps)
foreach(host full bare)
  file(GLOB_RECURSE jni_host_java CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/java/host/${host}/*.java)
  add_custom_command(OUTPUT ${jni_java_out}/${host}.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${jni_java_out}/${host}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${jni_java_out}/${host}
            ${jni_test_java} ${jni_host_java}
    COMMAND ${CMAKE_COMMAND} -E touch ${jni_java_out}/${host}.stamp
    DEPENDS ${jni_test_java} ${jni_host_java}
    COMMENT "Compiling the ${host} Java host of the JNI test")
  list(APPEND jni_stamps ${jni_java_out}/${host}.stamp)
endforeach()
add_custom_target(pyramid_jni_java ALL DEPENDS ${jni_stamps})

# The JVM itself is not instrumented: under the sanitizers the ASan runtime must be loaded
# first, and the JVM's own use of SIGSEGV (null checks, safepoints) must stay its own.
# The environment's language, which a host that cannot tell the device's leaves in force.
set(jni_env "LANGUAGE=fr_FR:en")
if(PYRAMID_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE jni_asan OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND jni_env "LD_PRELOAD=${jni_asan}"
       "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:use_sigaltstack=0"
       "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

foreach(host full bare)
  set(data_dir ${PROJECT_BINARY_DIR}/jni_round_trip/${host})
  add_test(NAME host_jni_round_trip_${host}
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -cp ${jni_java_out}/${host}
            quorvane.JniRoundTrip $<TARGET_FILE:pyramid_jni> $<TARGET_FILE:pyramid_jni_probe>
            ${host} ${data_dir})
  # -Xcheck:jni reports misuse (a pending exception ignored, local references piling up) as
  # warnings; any of them, and any sanitizer report, fails the test.
  set_tests_properties(host_jni_round_trip_${host} PROPERTIES
    ENVIRONMENT "${jni_env}"
    FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR in native method|ERROR: AddressSanitizer|runtime error:"
    TIMEOUT 120)
endforeach()
