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
# the current folder and of its sub-folders given. The folder list is kept for the library's
# tests (ulmar_test's FOLDERS_OF); scripts/check_folders.py compares it with the folders on
# disk and with the order in the folder's README.md.
function(ulmar_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;PACKAGES;FOLDERS" ${ARGN})
  set_property(GLOBAL PROPERTY ULMAR_FOLDERS_${name} ${ARG_FOLDERS})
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

# ulmar_test(NAME [LIBS lib...] [FOLDERS_OF lib] [FOLDERS dir...]): one GoogleTest executable of
# the .cpp files of the current folder and of its sub-folders given (the sub-folders of the
# library FOLDERS_OF names, then the FOLDERS of the tests alone), registered with CTest.
# Tests find their fixtures through ULMAR_TEST_DATA and the shared test support as
# "support/...".
function(ulmar_test name)
  cmake_parse_arguments(ARG "" "FOLDERS_OF" "LIBS;FOLDERS" ${ARGN})
  if(ARG_FOLDERS_OF)
    get_property(library_folders GLOBAL PROPERTY ULMAR_FOLDERS_${ARG_FOLDERS_OF})
    list(PREPEND ARG_FOLDERS ${library_folders})
  endif()
  ulmar_sources(sources FOLDERS ${ARG_FOLDERS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ULMAR_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "ULMAR_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
endfunction()
