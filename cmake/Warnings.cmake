# Warnings and floating point, the same for every target of every build.
add_compile_options(-Wall -Wextra -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "i[3-6]86")
    # The x87 unit keeps extra precision; SSE rounds every float as stored.
    add_compile_options(-msse2 -mfpmath=sse)
endif()
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
