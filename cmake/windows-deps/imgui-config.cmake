include(CMakeFindDependencyMacro)
find_dependency(Freetype)
find_dependency(glfw3)
include(${CMAKE_CURRENT_LIST_DIR}/imgui-targets.cmake)
