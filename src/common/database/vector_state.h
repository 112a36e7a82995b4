#pragma once

struct sqlite3;

// The processor's vector registers, as SQLite's code needs them to run at
// full speed. Qt's drawing (a QImage filled, the raster engine's AVX2
// routines, QGuiApplication itself) leaves the upper halves of the AVX
// registers in use, and on a processor with AVX-512 this glibc copies and
// compares with routines that never clear them. Until something does, every
// SSE instruction of SQLite (built for plain x86-64) waits on them: a
// statistics ran 1.5x slower after a window was drawn than in a process that
// drew nothing. Clearing them costs one instruction.
namespace VectorState {

// Clears the upper halves of the AVX registers on a processor that has them.
void settle();

// Settles the registers each time a statement of the connection starts, so
// a statement run after drawing runs at full speed. Takes the connection's
// only trace callback (sqlite3_trace_v2): nothing else may trace a shop
// connection, or this stops. False when SQLite refused it.
bool settleBeforeStatements(sqlite3 *db);

// What the processor says of the upper halves now: true while they are in
// use, false when clear; unknown (false, with *known false) on a processor
// that cannot tell. For tests.
bool upperHalvesInUse(bool *known);

// Puts the upper halves in use, as Qt's drawing does; nothing on a processor
// without AVX. For tests.
void dirtyUpperHalves();

} // namespace VectorState
