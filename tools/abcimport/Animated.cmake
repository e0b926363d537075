# The animated export: the node tree and the animations of a file, written as glTF.
add_library(abcimport_animated STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AnimatedClipNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimatedClips.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimatedExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimatedMeshes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimatedNodeList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimatedPose.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimatedRotation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimatedScene.cpp
)
target_include_directories(abcimport_animated PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(abcimport_animated PUBLIC abcimport_export abcimport_text vornick_core)
