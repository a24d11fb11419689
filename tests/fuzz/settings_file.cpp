// The settings file's own reader and writer: whatever the file holds, the settings read from it
// keep their bounds; written back and read again they are the same settings (a saved list up to
// its first empty item), and a second save changes nothing more.
#include "FuzzSupport.h"
#include "platform/IniFile.h"
#include "settings/StoredSettings.h"

namespace {

StoredSettings SaveAndReadBack(const QString& path, const StoredSettings& s)
{
    IniFile ini(path, IniCodec::Cp1252);
    ini.load();
    WriteStoredSettings(ini, s, QStringLiteral("1.0"));
    ini.save();
    IniFile back(path, IniCodec::Cp1252);
    back.load();
    return ReadStoredSettings(back);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzProgram& f = FuzzProgram::instance();
    const QString path = f.write(QStringLiteral("Cfg/TARVEK.ini"), FuzzBytes(data, size));
    IniFile ini(path, IniCodec::Cp1252);
    ini.load();
    const StoredSettings read = ReadStoredSettings(ini);
    FUZZ_CHECK(read.Mode_fnt >= 0 && read.Mode_fnt <= 2);
    FUZZ_CHECK(read.LNG >= 1 && read.LNG <= 6);
    for (const std::optional<SavedList>& list : read.lists)
        if (list)
            FUZZ_CHECK(!list->items.isEmpty() && list->items.size() <= kMaxSavedListItems);
    for (int w : read.columns.Grid_column_widths)
        FUZZ_CHECK(w >= -1);

    const StoredSettings once = SaveAndReadBack(path, read);
    // Every value but the lists comes back as it was read.
    StoredSettings same = read;
    same.lists = once.lists;
    FUZZ_CHECK(same == once);
    // A list comes back up to before its first empty item after the first, with its position.
    for (std::size_t i = 0; i < read.lists.size(); ++i) {
        const std::optional<SavedList>& before = read.lists[i];
        const std::optional<SavedList>& after = once.lists[i];
        if (!before || (before->items.size() > 0 && before->items[0].isEmpty() &&
                        (before->items.size() == 1 || before->items[1].isEmpty()))) {
            FUZZ_CHECK(!after);
            continue;
        }
        FUZZ_CHECK(after && after->pos == before->pos);
        qsizetype kept = 1;
        while (kept < before->items.size() && !before->items[kept].isEmpty())
            ++kept;
        FUZZ_CHECK(after->items == before->items.mid(0, kept));
    }
    FUZZ_CHECK(SaveAndReadBack(path, once) == once);
    return 0;
}
