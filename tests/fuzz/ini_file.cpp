// The INI class under the settings and language files: a value read, written back and saved
// reads back the same, and the lines nobody asked for stay.
#include "FuzzSupport.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzProgram& f = FuzzProgram::instance();
    const QString path = f.write(QStringLiteral("Cfg/fuzz.ini"), FuzzBytes(data, size));
    for (IniCodec codec : {IniCodec::Cp1252, IniCodec::Utf8OrCp1252}) {
        IniFile ini(path, codec);
        ini.load();
        const QString section = QStringLiteral("Langue");
        const QStringList keys = ini.keys(section);
        QStringList values;
        for (const QString& k : keys) {
            values << ini.readString(section, k, QString());
            FUZZ_CHECK(values.last().size() <= IniFile::kMaxValueLength);
            ini.readInteger(section, k, 0);
        }
        ini.writeString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("value"));
        ini.save();
        IniFile back(path, codec);
        back.load();
        FUZZ_CHECK(back.readString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QString()) == QStringLiteral("value"));
        for (qsizetype i = 0; i < keys.size() && codec == IniCodec::Cp1252; ++i)
            FUZZ_CHECK(back.readString(section, keys[i], QString()) == values[i]);
        f.write(QStringLiteral("Cfg/fuzz.ini"), FuzzBytes(data, size));
    }
    return 0;
}
