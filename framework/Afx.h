// Basic types and constants of our stand-in for the application framework.
#ifndef VORNICK_FRAMEWORK_AFX_H
#define VORNICK_FRAMEWORK_AFX_H

#include <cstdint>

typedef int BOOL;
typedef unsigned int UINT;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef const char* LPCTSTR;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#endif
