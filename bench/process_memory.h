#pragma once

// The resident memory of this process, as the kernel counts it: what a
// benchmark adds to it is what the clerk's machine must have.
namespace ProcessMemory {

// A figure of /proc/self/status in MB ("VmRSS" now, "VmHWM" the peak); -1
// when it cannot be read.
double statusMb(const char *field);
// Sets the peak back to what is resident now.
void resetPeak();
// Gives memory freed by the setup back to the system first, then resets the
// peak, and returns what is resident: the base a figure is added to.
double startFromHere();

} // namespace ProcessMemory
