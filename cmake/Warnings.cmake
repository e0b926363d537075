# Warnings and floating point, the same for every target of every build.
add_compile_options(-Wall -Wextra -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "i[3-6]86")
    # The x87 unit keeps extra precision; SSE rounds every float as stored.
    add_compile_options(-msse2 -mfpmath=sse)
endif()
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12's optimiser reports overlapping copies inside libstdc++'s own string concatenation
    # ("x" + std::string) in Release builds: a false report that no code of ours can avoid.
    add_compile_options(-Wno-restrict)
endif()
