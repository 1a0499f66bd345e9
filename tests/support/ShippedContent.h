#pragma once
#include "GameHost.h"

namespace furrow {

/// Host options that load the shipped scenes and assets; everything else as a scenario has it.
inline HostOptions ShippedContent() {
    HostOptions options;
    options.contentDir = FURROW_CONTENT_DIR;
    return options;
}

}  // namespace furrow
