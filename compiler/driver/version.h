// The banner and the features of this build of the compiler.
#pragma once

#include "driver/driver.h"

namespace velco {

inline RunOptions BuildRunOptions() {
    RunOptions options;
#if defined(VELCO_REDUCED_BUILD)
    options.bannerPrefix = VELCO_REDUCED_BUILD_8086 ? "Veltrix/BASIC-Compiler Version 0.84 8086 - "
                                                    : "Veltrix/BASIC-Compiler Version 0.84 - ";
    options.features.procedures = false;
    options.features.inlineAssembler = false;
    options.features.relativeAndSysReferences = false;
    options.features.kirvaOption = false;
    options.features.reportsMissingTargetAsLabel = true;
#endif
    return options;
}

}  // namespace velco
