# Tests of the animated export: read back through the export library, and checked by the glTF
# validator.
if(NOT TARGET abcimport_animated)
    return()
endif()
add_executable(animated_export_tests
    AnimatedExportTest.cpp
    AnimatedFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/converter/HostFixtures.cpp
)
target_link_libraries(animated_export_tests PRIVATE abcimport_animated abc_fixtures msModelLib
                      GTest::gtest_main)
gtest_discover_tests(animated_export_tests)
