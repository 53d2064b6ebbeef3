# Helpers shared by the folders' CMakeLists.

# ulmar_sources(VAR [FOLDERS dir...]): the .cpp files of the current folder and of the
# sub-folders given, in that order.
function(ulmar_sources var)
  cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${more})
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# ulmar_library(NAME [LIBS lib...] [FOLDERS dir...]): a static library of the .cpp files of
# the current folder and of its sub-folders given.
function(ulmar_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;PACKAGES;FOLDERS" ${ARGN})
  ulmar_sources(sources FOLDERS ${ARG_FOLDERS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()  # a folder whose first source has not landed yet
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# ulmar_test(NAME [LIBS lib...] [FOLDERS dir...]): one GoogleTest executable of the .cpp files
# of the current folder and of its sub-folders given, registered with CTest. Tests find their
# fixtures through ULMAR_TEST_DATA.
function(ulmar_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;FOLDERS" ${ARGN})
  ulmar_sources(sources FOLDERS ${ARG_FOLDERS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ULMAR_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "ULMAR_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
endfunction()
