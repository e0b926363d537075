# Windows build: how the plug-ins reach the host's model library, the settings that make the DLLs
# what the modeller expects, and the tests that run them under Wine.

# The import library for msModelLib.dll comes from our own list of the functions the plug-in calls,
# not from the stand-in library, so that the plug-in can import nothing else from the host.
set(MSMODELLIB_DEF ${PROJECT_SOURCE_DIR}/modellib/msModelLib.def)
set(MSMODELLIB_IMPLIB ${CMAKE_BINARY_DIR}/lib/libmsModelLib_calls.a)
add_custom_command(
    OUTPUT ${MSMODELLIB_IMPLIB}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/lib
    COMMAND ${CMAKE_DLLTOOL} --input-def ${MSMODELLIB_DEF} --dllname msModelLib.dll
            --output-lib ${MSMODELLIB_IMPLIB}
    DEPENDS ${MSMODELLIB_DEF}
    COMMENT "Import library for msModelLib.dll from its list of calls")
add_custom_target(msModelLib_calls_implib DEPENDS ${MSMODELLIB_IMPLIB})
add_library(msModelLib_calls INTERFACE)
target_link_libraries(msModelLib_calls INTERFACE ${MSMODELLIB_IMPLIB})
add_dependencies(msModelLib_calls msModelLib_calls_implib)

# Vornick.dll: its resources, its one export, and its calls into the host's model library.
if(TARGET Vornick)
    set_target_properties(Vornick PROPERTIES PREFIX "" SUFFIX ".dll" OUTPUT_NAME Vornick)
    target_sources(Vornick PRIVATE ${PROJECT_SOURCE_DIR}/plugin/Vornick.rc
                                   ${PROJECT_SOURCE_DIR}/plugin/Vornick.def)
    target_link_libraries(Vornick PRIVATE msModelLib_calls)
endif()

# VornickExport.dll the same way, from its own script and list of exports.
if(TARGET VornickExport)
    set_target_properties(VornickExport PROPERTIES PREFIX "" SUFFIX ".dll"
                          OUTPUT_NAME VornickExport)
    target_sources(VornickExport PRIVATE ${PROJECT_SOURCE_DIR}/plugin/export/VornickExport.rc
                                         ${PROJECT_SOURCE_DIR}/plugin/export/VornickExport.def)
    target_link_libraries(VornickExport PRIVATE msModelLib_calls)
endif()

# The DLLs handed to users carry no symbols or debug information.
option(VORNICK_STRIP "Strip the modules when they are linked" OFF)
if(VORNICK_STRIP)
    foreach(module Vornick VornickExport)
        if(TARGET ${module})
            target_link_options(${module} PRIVATE -s)
        endif()
    endforeach()
endif()

# The tests build a stand-in msModelLib.dll and hosts beside the modules; the install build does not.
option(VORNICK_WINDOWS_TESTS "Build the Windows tests that run under Wine" ON)
if(VORNICK_WINDOWS_TESTS AND EXISTS ${PROJECT_SOURCE_DIR}/tests/windows/CMakeLists.txt)
    enable_testing()
    add_subdirectory(tests/windows)
endif()
