#include "driver/build_variants.h"

namespace velco {

RunOptions FullBuildOptions() { return RunOptions{}; }

RunOptions ReducedBuildOptions(bool for8086) {
    RunOptions options;
    options.bannerPrefix = for8086 ? "Veltrix/BASIC-Compiler Version 0.84 8086 - "
                                   : "Veltrix/BASIC-Compiler Version 0.84 - ";
    options.features.reduced = true;
    return options;
}

}  // namespace velco
