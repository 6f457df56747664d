/*
 * Joins a file's name with the absolute, normalized directory it resolves to; when no absolute
 * path can be formed, the name comes back alone.
 */
#include "recovery/where_looked_for.h"

#include <filesystem>
#include <system_error>

namespace civ {

std::string LookedFor(const std::string& fileName) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path full = fs::absolute(fs::path(fileName), error);
  if (error) return fileName;
  const fs::path where = full.lexically_normal().parent_path();
  return full.filename().string() + ", looked for in " + where.string();
}

}  // namespace civ
