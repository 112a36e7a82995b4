#include "vector_state.h"

#include <sqlite3.h>

namespace VectorState {

namespace {

#if defined(__x86_64__)
bool hasAvx()
{
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}

// XGETBV with ECX=1 (XINUSE) is there when CPUID leaf 0xD, sub-leaf 1, sets bit 2.
bool hasXinuse()
{
    static const bool has = [] {
        unsigned a, b, c, d;
        asm volatile("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(0xD), "c"(1));
        return hasAvx() && (a & 4u) != 0;
    }();
    return has;
}
#endif

int settleOnStart(unsigned, void *, void *, void *)
{
    settle();
    return 0;
}

} // namespace

void settle()
{
#if defined(__x86_64__)
    // vzeroupper clears the upper halves of ymm0-15 (and zmm0-15): named as
    // clobbered, no compiler keeps a vector value in them across it, even
    // once this is inlined into code built for AVX (-march=native, LTO).
    if (hasAvx())
        asm volatile("vzeroupper" ::: "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8",
                     "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
#endif
}

bool settleBeforeStatements(sqlite3 *db)
{
    // A connection has one trace callback: this one takes it, and a later
    // sqlite3_trace_v2 on the connection would silently replace it.
    return db && sqlite3_trace_v2(db, SQLITE_TRACE_STMT, settleOnStart, nullptr) == SQLITE_OK;
}

bool upperHalvesInUse(bool *known)
{
#if defined(__x86_64__)
    if (hasXinuse()) {
        unsigned lo, hi;
        asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
        *known = true;
        return (lo & 4u) != 0;   // bit 2: the AVX state
    }
#endif
    *known = false;
    return false;
}

void dirtyUpperHalves()
{
#if defined(__x86_64__)
    if (hasAvx())
        asm volatile("vcmpps $15, %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");   // all ones: true for every lane
#endif
}

} // namespace VectorState
