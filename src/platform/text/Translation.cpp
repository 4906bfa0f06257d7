/*
 * Looks up shown texts in the catalogue of the current language and tells listeners when that
 * language changes. One shared state holds the catalogue, the language name and the listeners. Use
 * replaces the first two before it runs the listeners, so a listener that calls Of gets the new
 * texts. DesktopLanguages stands apart: it reads the environment and leaves the state alone.
 */
#include "platform/text/Translation.h"

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/text/MessageCatalog.h"

namespace app {
namespace {

struct State {
    std::optional<MessageCatalog> catalog;
    std::string language;
    std::map<int, std::function<void()>> listeners;
    int nextId = 1;
};

State& Current() {
    static State state;
    return state;
}

std::string Variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// "zh_CN.UTF-8@cjk" names the language "zh_CN".
std::string LanguageOf(std::string locale) {
    // The cut comes before the comparison, so "C.UTF-8" also counts as "C" and gives an empty
    // name.
    locale = locale.substr(0, locale.find_first_of(".@"));
    return locale == "C" || locale == "POSIX" ? "" : locale;
}

}  // namespace

bool Translation::Use(const std::string& domain, const std::filesystem::path& folder,
                      const std::string& language) {
    State& s = Current();
    s.language = language;
    // A failed load leaves no catalogue, so the previous language's texts do not linger;
    // `language` keeps the requested name all the same.
    s.catalog = MessageCatalog::Load(folder / language / "LC_MESSAGES" / (domain + ".mo"));
    const bool found = s.catalog.has_value();
    // A copy: a listener may add or remove listeners.
    const auto listeners = s.listeners;
    // Runs in order of registration. A listener removed during this pass still runs in it, and one
    // added waits for the next change.
    for (const auto& [id, listener] : listeners) listener();
    return found;
}

// Listeners stay registered and are not run.
void Translation::Reset() {
    Current().catalog.reset();
    Current().language.clear();
}

const std::string& Translation::Language() {
    return Current().language;
}

std::string Translation::Of(const std::string& original) {
    const State& s = Current();
    const std::string* found = s.catalog ? s.catalog->Find(original) : nullptr;
    return found ? *found : original;
}

int Translation::OnChange(std::function<void()> listener) {
    State& s = Current();
    s.listeners.emplace(s.nextId, std::move(listener));
    // Numbers are not handed out again after a removal, so an outdated one does not remove
    // somebody else's listener.
    return s.nextId++;
}

void Translation::RemoveListener(int id) {
    Current().listeners.erase(id);
}

std::vector<std::string> DesktopLanguages() {
    std::vector<std::string> out;
    const std::string list = Variable("LANGUAGE");
    // An empty entry is skipped: "de_DE.UTF-8::en" gives "de_DE" and "en".
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (std::string l = LanguageOf(list.substr(start, end - start)); !l.empty())
            out.push_back(l);
        start = end + 1;
    }
    if (!out.empty()) return out;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string v = Variable(name);
        if (v.empty()) continue;
        if (std::string l = LanguageOf(v); !l.empty()) out.push_back(l);
        // The first variable that is set decides, even when it names no language: LC_ALL=C with
        // LANG=de_DE gives an empty list.
        break;
    }
    return out;
}

}  // namespace app
