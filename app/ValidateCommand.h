#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "GameHost.h"

namespace furrow {

/// `furrow validate [SCENE...]`: loads each scene file (without arguments the build list of the
/// content directory) through the scene loader and checks it. Prints one line per problem on
/// `out`, "file: object path: what is wrong", by file and then in the order found, and a summary
/// on `err`. Returns 0 when every file loads and holds no problem, 1 otherwise.
int RunValidate(const HostOptions& options, const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

}  // namespace furrow
