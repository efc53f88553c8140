/*
 * Turns the list of pending notifications into one block of bytes for a guarded file, and builds
 * notifications from such bytes again. Serialize encodes each entry by itself through WriteEntry
 * and a Writer, leaves out the latest ones if the total is too large, and then writes the header
 * and the kept entries in one go. Deserialize goes the other way: ReadList takes the version and
 * the count from a Reader, and ReadEntry fills one new notification per entry. The bytes carry no
 * field names, so WriteEntry and ReadEntry must go through the same fields in the same order.
 */
#include "sdk/adapters/notifications/default_serializer.h"

#include "engine/platform/date_ticks.h"
#include "engine/platform/guarded_file.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace Tovarin::MarketingSDK::Production::Notification {
namespace {

// One version byte and four bytes of count. Serialize starts its sum of sizes from here, so this
// has to change together with what it writes ahead of the entries.
constexpr std::size_t HeaderSize = 5;
constexpr unsigned GroupBits = 7;
constexpr unsigned MoreGroups = 0x80;
// Bounds the shifts in Reader::Text to 0, 7, 14, 21 and 28, so a length takes five bytes at most.
constexpr unsigned LengthBits = 32;
/// The ticks of a delivery time that was never set.
constexpr std::int64_t MinimumTicks = 0;

class Writer {
public:
    explicit Writer(std::size_t expectedSize) { _bytes.reserve(expectedSize); }

    const std::string& Bytes() const { return _bytes; }
    std::string Take() { return std::move(_bytes); }
    void Append(std::string_view bytes) { _bytes += bytes; }

    // Writes the lowest byte first, whatever the byte order of the host. The type alone decides
    // the width, so a caller must pass exactly the type that is read back. The 32-bit number -2
    // becomes FE FF FF FF.
    template <class T>
    void Number(T value) {
        std::array<char, sizeof(T)> bytes{};
        for (std::size_t index = 0; index < sizeof(T); ++index) {
            bytes[index] = static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * index));
        }
        _bytes.append(bytes.data(), bytes.size());
    }

    void Flag(bool value) { Number<std::uint8_t>(value ? 1 : 0); }

    void Optional(std::optional<std::int32_t> value) {
        Flag(value.has_value());
        if (value) {
            Number(*value);
        }
    }

    void Text(const std::string& text) {
        std::size_t length = text.size();
        // Seven bits go into each byte, lowest first, and the high bit says that more follow. A
        // length of 300 gives AC (44 with the high bit), then 02.
        for (; length >= MoreGroups; length >>= GroupBits) {
            Number(static_cast<std::uint8_t>(length | MoreGroups));
        }
        Number(static_cast<std::uint8_t>(length));
        _bytes += text;
    }

    // An unset time is stored as tick 0 instead of being converted, and Reader::Time turns that 0
    // back into TimePoint::min().
    void Time(TimePoint time) {
        Number(time == TimePoint::min() ? MinimumTicks : Engine::Calendar::ToLocalTicks(time));
    }

private:
    std::string _bytes;
};

/// Throws where the bytes do not hold what is asked for.
class Reader {
public:
    // Only views the bytes, so their owner must outlive the reader.
    explicit Reader(std::string_view bytes) : _rest(bytes) {}

    template <class T>
    T Number() {
        std::uint64_t value = 0;
        unsigned shift = 0;
        // The bytes are gathered unsigned and cast at the end, which brings negative numbers back:
        // FE FF FF FF gives 0xFFFFFFFE, and that is -2 as a 32-bit number.
        for (const unsigned char byte : Take(sizeof(T))) {
            value |= std::uint64_t{byte} << std::exchange(shift, shift + 8);
        }
        return static_cast<T>(value);
    }

    bool Flag() { return Number<std::uint8_t>() != 0; }

    std::optional<std::int32_t> Optional() { return Flag() ? std::optional(Number<std::int32_t>()) : std::nullopt; }

    std::string Text() {
        std::uint64_t length = 0;
        // AC 02 gives 44, then 2 << 7 = 256, together 300. If the fifth byte still announces
        // another one, the loop ends and the text is refused.
        for (unsigned shift = 0; shift < LengthBits; shift += GroupBits) {
            const std::uint64_t group = Number<std::uint8_t>();
            length |= (group % MoreGroups) << shift;
            if (group < MoreGroups) {
                return std::string(Take(length));
            }
        }
        throw Engine::Error("a text's length has too many digits");
    }

    TimePoint Time() {
        const auto ticks = Number<std::int64_t>();
        const std::optional<TimePoint> time =
            ticks == MinimumTicks ? TimePoint::min() : Engine::Calendar::FromLocalTicks(ticks);
        if (!time) {
            throw Engine::Error("a delivery time lies outside the calendar");
        }
        return *time;
    }

private:
    std::string_view Take(std::uint64_t count) {
        // Checked first because substr would quietly return a shorter piece. It also stops a
        // damaged length before a string of that size is allocated.
        if (count > _rest.size()) {
            throw Engine::Error("it ends too early");
        }

        const std::string_view taken = _rest.substr(0, count);
        _rest.remove_prefix(count);
        return taken;
    }

    std::string_view _rest;
};

void WriteEntry(Writer& out, const IGameNotification& notification) {
    // Comes before the first byte of the entry. Serialize does not catch this error, so it reaches
    // the caller and the stored file stays as it was.
    if (!notification.DeliveryTime()) {
        throw Engine::Error("A notification without a delivery time cannot be stored.");
    }

    out.Optional(notification.Id());
    out.Text(notification.Title());
    out.Text(notification.Body());
    out.Text(notification.Subtitle());
    out.Text(notification.Group());
    out.Text(notification.Data());
    out.Optional(notification.BadgeNumber());
    out.Time(*notification.DeliveryTime());
    out.Number<std::int32_t>(notification.Priority());
    out.Flag(notification.Delayed());
}

void ReadEntry(Reader& in, std::uint8_t version, IGameNotification& notification) {
    notification.SetId(in.Optional());
    notification.SetTitle(in.Text());
    notification.SetBody(in.Text());
    notification.SetSubtitle(in.Text());
    notification.SetGroup(in.Text());
    // Version 0 has no data text. Reading one there would take the badge's flag for a length and
    // shift every field after it.
    if (version != 0) {
        notification.SetData(in.Text());
    }
    // A fresh notification already reads a badge of its own.
    if (const std::optional<std::int32_t> badge = in.Optional()) {
        notification.SetBadgeNumber(badge);
    }
    notification.SetDeliveryTime(in.Time());
    notification.SetPriority(in.Number<std::int32_t>());
    notification.SetDelayed(in.Flag());
}

std::vector<NotificationHandle> ReadList(Reader in, const IGameNotificationsPlatform& platform) {
    const auto version = in.Number<std::uint8_t>();
    const auto count = in.Number<std::int32_t>();

    if (count < 0) {
        throw Engine::Error("its count is below zero");
    }

    // Nothing is reserved, so a count that is too large only runs into the end of the file. What follows the last
    // entry is not read.
    std::vector<NotificationHandle> notifications;
    for (std::int32_t index = 0; index < count; ++index) {
        // The notification is in the list before it is filled. If a field throws, the whole list
        // is dropped, so a partly read one is never returned.
        ReadEntry(in, version, *notifications.emplace_back(platform.CreateNotification()));
    }
    return notifications;
}

} // namespace

bool DefaultSerializer::Serialize(const std::vector<PendingNotification>& notifications) {
    if (_file.IsHeld()) {
        // Said when it could not be read: what it holds stays until the next launch.
        return false;
    }

    // Enough for the short texts that the game sends.
    constexpr std::size_t TypicalEntrySize = 128;
    // All entries are encoded before the file is touched, because their total size decides which
    // are kept. The same index means the same notification here and in the given list.
    std::vector<std::string> entries;
    entries.reserve(notifications.size());
    std::uint64_t size = HeaderSize;
    for (const PendingNotification& pending : notifications) {
        Writer entry(TypicalEntrySize);
        WriteEntry(entry, *pending.Notification);
        size += entry.Bytes().size();
        entries.push_back(entry.Take());
    }

    // A list that would pass the bound of a stored file would be refused whole, and the list stored before, with the
    // notifications shown since, would stay: those to be delivered last give way until it fits.
    std::vector<bool> isKept(entries.size(), true);
    if (size > Engine::GuardedFile::LargestFile) {
        std::vector<std::size_t> lastFirst(entries.size());
        std::iota(lastFirst.begin(), lastFirst.end(), std::size_t{0});
        // Among equal times the list order stays, so the one nearer the front is left out first.
        // Each time can be dereferenced, as WriteEntry has thrown for a missing one.
        std::ranges::stable_sort(lastFirst, std::greater<>(), [&notifications](std::size_t index) {
            return *notifications[index].Notification->DeliveryTime();
        });
        std::size_t left = 0;
        // With a bound of 1000 bytes, a size of 1150 and 100 bytes for each of the last entries,
        // two are left out: 1050 is still too much, 950 fits.
        for (const std::size_t index : lastFirst) {
            if (size <= Engine::GuardedFile::LargestFile) {
                break;
            }
            size -= entries[index].size();
            isKept[index] = false;
            ++left;
        }
        if (_told.Changed("too many", std::to_string(left))) {
            Engine::Log::Warning("{} pending notifications, those to be delivered last, are not saved: with them the "
                                 "list would take more than the {} bytes of any stored file.",
                                 left, Engine::GuardedFile::LargestFile);
        }
    }

    Writer out(size);
    out.Number(Version);
    // The cast sets the width: the count comes as a wider type and would otherwise not fill the
    // four bytes that ReadList expects.
    out.Number(static_cast<std::int32_t>(std::ranges::count(isKept, true)));
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (isKept[index]) {
            out.Append(entries[index]);
        }
    }

    try {
        _file.Write(out.Bytes());
        return true;
    } catch (const Engine::FileError& failure) {
        Engine::Log::Error("The pending notifications were not saved: {}", failure.what());
        return false;
    }
}

std::optional<std::vector<NotificationHandle>>
DefaultSerializer::Deserialize(const IGameNotificationsPlatform& platform) {
    try {
        const std::optional<Engine::GuardedFile::Content> content = _file.Read();
        return content ? std::optional(ReadList(Reader(content->bytes), platform)) : std::nullopt;
    } catch (const std::runtime_error& failure) {
        // Both a failed read and bytes that do not parse end up here. A held file stays in place
        // and makes Serialize return false; any other is put aside, so that the next list does not
        // replace it.
        if (_file.IsHeld()) {
            Engine::Log::Error("{} cannot be read, and is not written over until the next launch: {}",
                               _file.File().string(), failure.what());
            return std::nullopt;
        }
        Engine::Log::Error("{} cannot be read: {}", _file.File().string(), failure.what());
        _file.KeepAside();
        return std::nullopt;
    }
}

} // namespace Tovarin::MarketingSDK::Production::Notification
