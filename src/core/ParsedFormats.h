#pragma once
// A small per-thread memo of parsed format strings: a report or a statement formats many values
// with one format, so each format is parsed once. It starts again when full, so a run of distinct
// formats keeps a bounded number of them.

#include <QHash>
#include <QString>
#include <optional>

namespace core {

template <typename Parsed>
class ParsedFormats {
public:
    // The parse of `format`: kept, or `parse(format)` (a std::optional<Parsed>) kept when it gives
    // one. Null when it gives none. Valid until the next call.
    template <typename Parse>
    const Parsed* get(const QString& format, Parse&& parse)
    {
        if (const auto found = kept_.constFind(format); found != kept_.cend())
            return &*found;
        std::optional<Parsed> parsed = parse(format);
        if (!parsed)
            return nullptr;
        if (kept_.size() >= kMaxKept)
            kept_.clear();
        return &*kept_.insert(format, std::move(*parsed));
    }

private:
    static constexpr qsizetype kMaxKept = 32;
    QHash<QString, Parsed> kept_;
};

} // namespace core
