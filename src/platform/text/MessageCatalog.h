#pragma once
// A compiled gettext message catalogue (.mo) held in memory: original text to translation.
// The file is read here rather than through libintl because glibc's gettext translates only
// under an installed locale for LC_MESSAGES, and a game must also switch language while it runs.
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace app {

class MessageCatalog {
  public:
    /// The catalogue in `file`; none when it is missing or not a well-formed .mo file.
    static std::optional<MessageCatalog> Load(const std::filesystem::path& file);
    /// The translation of `original`; null when the catalogue has none (or an empty one).
    const std::string* Find(const std::string& original) const;
    size_t Size() const { return messages_.size(); }

  private:
    std::unordered_map<std::string, std::string> messages_;
};

}  // namespace app
