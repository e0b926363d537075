# Tests of the animated export: read back through the export library, and checked by the glTF
# validator.
if(NOT TARGET abcimport_animated)
    return()
endif()
add_executable(animated_export_tests
    AnimatedExportTest.cpp
    AnimatedWarningsTest.cpp
    AnimatedFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/converter/HostFixtures.cpp
)
target_link_libraries(animated_export_tests PRIVATE abcimport_animated abcimport_load abc_fixtures msModelLib
                      GTest::gtest_main)
gtest_discover_tests(animated_export_tests)

add_executable(write_animated_fixtures
    AnimatedWriteFixtures.cpp
    AnimatedFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/converter/HostFixtures.cpp
)
target_link_libraries(write_animated_fixtures PRIVATE abcimport_animated abcimport_load abc_fixtures msModelLib
                      GTest::gtest)
target_compile_definitions(write_animated_fixtures PRIVATE
                           BUNDLED_SAMPLE="${PROJECT_SOURCE_DIR}/examples/sample.abc")
add_test(NAME gltf_validator_animated
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/converter/run_validator.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CURRENT_LIST_DIR}/converter/validator
                 ${CMAKE_CURRENT_BINARY_DIR}/gltf-animated $<TARGET_FILE:write_animated_fixtures>
                 $<TARGET_FILE:abcimport>)
set_tests_properties(gltf_validator_animated PROPERTIES SKIP_RETURN_CODE 77)

add_executable(animated_tool_tests
    AnimatedToolTest.cpp
    AnimatedFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/converter/HostFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/converter/RunAbcImport.cpp
)
target_link_libraries(animated_tool_tests PRIVATE abcimport_animated abcimport_load abc_fixtures msModelLib
                      GTest::gtest_main)
target_compile_definitions(animated_tool_tests PRIVATE ABCIMPORT_PATH="$<TARGET_FILE:abcimport>")
add_dependencies(animated_tool_tests abcimport)
gtest_discover_tests(animated_tool_tests)
