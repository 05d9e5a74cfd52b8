#include "driver/build_variants.h"

namespace velco {

RunOptions FullBuildOptions() { return RunOptions{}; }

RunOptions ReducedBuildOptions(bool for8086) {
    RunOptions options;
    options.bannerPrefix = for8086 ? "Veltrix/BASIC-Compiler Version 0.84 8086 - "
                                   : "Veltrix/BASIC-Compiler Version 0.84 - ";
    options.features.procedures = false;
    options.features.inlineAssembler = false;
    options.features.relativeAndSysReferences = false;
    options.features.kirvaOption = false;
    options.features.reportsMissingTargetAsLabel = true;
    return options;
}

}  // namespace velco
