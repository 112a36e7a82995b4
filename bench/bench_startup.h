#pragma once

// Start-up to the login dialog, measured as the user meets it: a new process
// of the program's start-up on the ten-year shop, from its launch to the
// login dialog on screen. The process is bench_shop itself, started with
// ProbeFlag: it runs the program's start-up and reports when the login shows.
namespace BenchStartup {

constexpr const char *ProbeFlag = "--login-probe";
// The probe: argv[2] is the shop file. Returns the process status.
int probe(int argc, char **argv);

} // namespace BenchStartup
