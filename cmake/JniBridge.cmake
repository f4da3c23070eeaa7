# The JNI bridge: a shared library the phone's Java side loads. It is built when the machine has a
# JDK (javac and its jni.h); without one everything else builds as before and the JNI round-trip
# tests report themselves skipped (tests/CTestExtra.cmake). Included from CMakeLists.txt.

file(GLOB JNI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/host/jni/*.cpp
     ${PROJECT_SOURCE_DIR}/src/bridge/jni/*.cpp)
if(NOT JNI_SOURCES)
  return()
endif()

# The JDK's headers, found from javac itself: Debian's JDK is not where FindJNI looks, and a
# headless JDK has no AWT, which FindJNI asks for by default.
find_package(Java COMPONENTS Development)
if(Java_FOUND)
  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" jni_javac)
  cmake_path(GET jni_javac PARENT_PATH jni_jdk_bin)
  cmake_path(GET jni_jdk_bin PARENT_PATH jni_jdk_home)
  find_path(PYRAMID_JNI_INCLUDE jni.h HINTS ${JAVA_HOME}/include ${jni_jdk_home}/include NO_DEFAULT_PATH)
  find_path(PYRAMID_JNI_MD_INCLUDE jni_md.h HINTS ${JAVA_HOME}/include/linux ${jni_jdk_home}/include/linux
            NO_DEFAULT_PATH)
endif()
if(NOT Java_FOUND OR NOT PYRAMID_JNI_INCLUDE OR NOT PYRAMID_JNI_MD_INCLUDE)
  message(STATUS "No JDK (javac and jni.h): the JNI bridge is not built")
  return()
endif()
set(PYRAMID_JNI_INCLUDE_DIRS ${PYRAMID_JNI_INCLUDE} ${PYRAMID_JNI_MD_INCLUDE})

add_library(pyramid_jni SHARED ${JNI_SOURCES})
pyramid_target_defaults(pyramid_jni)
target_include_directories(pyramid_jni PRIVATE ${PYRAMID_JNI_INCLUDE_DIRS})
target_link_libraries(pyramid_jni PRIVATE pyramid_host)
