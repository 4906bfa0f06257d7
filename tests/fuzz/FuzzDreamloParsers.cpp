// Any text given to the two leaderboard readers gives records or the reader's error, and
// GetAllDataFromRequest turns every such error into null with one error line and nothing else.
#include <cstdlib>
#include <exception>

#include "online/DreamloManager.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace app;
    static const bool quiet = (Log::SetConsole(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (DataType type : {DataType::Pipe, DataType::Json}) {
        bool failed = false;
        size_t count = 0;
        try {
            count = (type == DataType::Json ? DreamloManager::JsonDataToDreamloData(text)
                                            : DreamloManager::PipeDataToDreamloData(text))
                        .size();
        } catch (const std::exception&) {
            failed = true;
        }
        Log::ClearLines();
        const auto all = DreamloManager::GetAllDataFromRequest(text, type);
        const auto errors = Log::ErrorLines();
        const bool logged =
            errors.size() == 1 && errors[0].rfind("GetAllDataFromRequest Error: ", 0) == 0;
        if (failed && (all || !logged || Log::Lines().size() != 1)) std::abort();
        if (!failed &&
            (!Log::Lines().empty() || (count == 0) != !all || (all && all->size() != count)))
            std::abort();
    }
    return 0;
}
