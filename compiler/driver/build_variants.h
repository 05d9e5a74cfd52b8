// The two builds of the compiler: the full one, and the reduced one without
// procedures, inline assembler, relative and SYS label references and the
// KIRVA option. Both produce the same .dat files for the programs they accept.
#pragma once

#include "driver/driver.h"

namespace velco {

RunOptions FullBuildOptions();

// The reduced build; its banner names the 8086 when built for processors
// without the 80286 instruction set.
RunOptions ReducedBuildOptions(bool for8086);

}  // namespace velco
