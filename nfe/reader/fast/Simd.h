#pragma once
// Whether the block-wise scans look at sixteen bytes at a time with SSE2: only where the compiler offers it and the
// portable build (GONDAR_PORTABLE_SCAN) is not asked for. Every such scan has a plain loop that gives the same answer.
#if defined(__SSE2__) && !defined(GONDAR_PORTABLE_SCAN)
#define GONDAR_SCAN_SSE2 1
#include <emmintrin.h>
#else
#define GONDAR_SCAN_SSE2 0
#endif
