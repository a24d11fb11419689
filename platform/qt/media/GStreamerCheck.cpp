#include "platform/qt/media/GStreamerCheck.h"
#include <QLibrary>
#include <QStringList>

namespace gstcheck {
namespace {

struct Element {
    const char* name;
    const char* package; // the Debian 12 package that brings it
};

// What Qt 6.4's GStreamer player builds when it is made (without these, making it crashes) and
// when it opens a file, what reads and decodes an MP3 file, and the sink that finds the sound
// output (it falls back to a silent one when there is no sound server or device).
const Element kMp3Elements[] = {
    {"queue", "libgstreamer1.0-0"},
    {"input-selector", "libgstreamer1.0-0"},
    {"fakesink", "libgstreamer1.0-0"},
    {"audioconvert", "gstreamer1.0-plugins-base"},
    {"audioresample", "gstreamer1.0-plugins-base"},
    {"volume", "gstreamer1.0-plugins-base"},
    {"videoconvert", "gstreamer1.0-plugins-base"},
    {"decodebin", "gstreamer1.0-plugins-base"},
    {"uridecodebin", "gstreamer1.0-plugins-base"},
    {"filesrc", "libgstreamer1.0-0"},
    {"typefind", "libgstreamer1.0-0"},
    {"mpegaudioparse", "gstreamer1.0-plugins-good"},
    {"mpg123audiodec", "gstreamer1.0-plugins-good"},
    {"autoaudiosink", "gstreamer1.0-plugins-good"},
};

// The few GStreamer functions the look-up needs, from the library Qt's backend loads too.
using InitCheck = int (*)(int* argc, char*** argv, void** error);
using FactoryFind = void* (*)(const char* name);
using ObjectUnref = void (*)(void* object);

QString LookUp()
{
    const QByteArray backend = qgetenv("QT_MEDIA_BACKEND");
    if (!backend.isEmpty() && backend != "gstreamer")
        return QString();
    QLibrary lib(QStringLiteral("gstreamer-1.0"), 0);
    if (!lib.load())
        return QString();
    const auto init = reinterpret_cast<InitCheck>(lib.resolve("gst_init_check"));
    const auto find = reinterpret_cast<FactoryFind>(lib.resolve("gst_element_factory_find"));
    const auto unref = reinterpret_cast<ObjectUnref>(lib.resolve("gst_object_unref"));
    if (!init || !find || !unref)
        return QString();
    if (!init(nullptr, nullptr, nullptr))
        return QStringLiteral("GStreamer, which plays the sound files, could not be initialised.");
    QStringList elements, packages;
    for (const Element& e : kMp3Elements) {
        if (void* factory = find(e.name)) {
            unref(factory);
            continue;
        }
        elements << QString::fromLatin1(e.name);
        if (!packages.contains(QLatin1String(e.package)))
            packages << QString::fromLatin1(e.package);
    }
    // The library stays loaded: Qt's backend uses it for the rest of the run.
    if (elements.isEmpty())
        return QString();
    return QStringLiteral("GStreamer, which plays the sound files, lacks the elements %1. Install the Debian "
                          "packages %2.")
        .arg(elements.join(QStringLiteral(", ")), packages.join(QStringLiteral(", ")));
}

} // namespace

QString WhyMp3CannotPlay()
{
    static const QString why = LookUp();
    return why;
}

} // namespace gstcheck
