#include "driver/build_variants.h"

#include "core/text/texts.h"

namespace velco {

RunOptions FullBuildOptions() {
    RunOptions options;
    options.versionLine = text::kVersionFull;
    return options;
}

RunOptions ReducedBuildOptions(bool for8086) {
    RunOptions options;
    options.bannerPrefix =
        for8086 ? "Veltrix/BASIC-Compiler Version 0.84 8086 - " : "Veltrix/BASIC-Compiler Version 0.84 - ";
    options.programName = "velco084";
    options.versionLine = for8086 ? text::kVersionReduced8086 : text::kVersionReduced;
    options.features = Features::Reduced();
    return options;
}

}  // namespace velco
