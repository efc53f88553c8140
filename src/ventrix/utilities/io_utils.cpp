#include "ventrix/utilities/io_utils.h"

#include "ventrix/core/ventrix_logs.h"

namespace Tovarin::Ventrix::Utilities::IOUtils {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsMissingOrEmpty(const Engine::Path& path) {
    std::error_code error;
    return std::filesystem::file_size(path, error) == 0 || error == std::errc::no_such_file_or_directory;
}

} // namespace

bool AppendStringToFile(const Engine::Path& path, std::string_view text) {
    const std::optional<Engine::FileError> error = TryAppendStringToFile(path, text);
    if (error) {
        VentrixLogs::Error(*error, "AppendStringToFile");
    }
    return !error;
}

std::optional<Engine::FileError> TryAppendStringToFile(const Engine::Path& path, std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }

    try {
        Engine::FileSystem::Append(path, std::string(IsMissingOrEmpty(path) ? ByteOrderMark : "").append(text));
        return std::nullopt;
    } catch (const Engine::FileError& error) {
        return error;
    }
}

std::optional<std::string> ReadAllFromFile(const Engine::Path& path) {
    try {
        std::optional<std::string> text = Engine::FileSystem::Read(path);
        if (text && text->starts_with(ByteOrderMark)) {
            text->erase(0, ByteOrderMark.size());
        }
        return text;
    } catch (const Engine::FileError& error) {
        VentrixLogs::Error(error, "ReadAllFromFile");
        return std::nullopt;
    }
}

} // namespace Tovarin::Ventrix::Utilities::IOUtils
