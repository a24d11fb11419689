// The keyer's settings: the switch, the port by its name, the speed, the weight and the nine
// memories. One value held by the program object; the set-up and speed windows edit it and
// follow it, the keyer switch, the Morse timing, the entry line's F-keys and the settings file
// read it.
#pragma once
#include <QObject>
#include <QString>
#include <array>

struct KeyerSettings {
    bool on = false;                             // the switch as stored (Keyer_active)
    QString port;                                // the port's name; empty while none is chosen
    QString speed = QStringLiteral("20");        // words per minute, as typed
    QString weight = QStringLiteral("3/1");      // not stored: every start begins at 3/1
    std::array<QString, 9> memories;             // memories 1 to 9, as typed
    bool operator==(const KeyerSettings&) const = default;

    // Memory n (1 to 9); empty for any other n.
    QString memory(int n) const { return n >= 1 && n <= 9 ? memories[std::size_t(n - 1)] : QString(); }
};

// What changed: the switch or its port (the keyer is switched again), the speed, the weight,
// the memories.
enum class KeyerField { Switch, Speed, Weight, Memories };

// Holds the program's keyer settings; a setter tells once through changed() when the value
// really changed.
class KeyerSettingsHolder : public QObject {
    Q_OBJECT
public:
    const KeyerSettings& value() const { return m_v; }
    // The whole value, as the settings loader sets it: what changed is told in the order
    // speed, weight, memories, switch.
    void set(const KeyerSettings& v);
    void setOn(bool on);
    void setPort(const QString& name);
    void setSpeed(const QString& speed);
    void setWeight(const QString& weight);
    void setMemory(int n, const QString& text);

signals:
    void changed(KeyerField what);

private:
    template <class T>
    void setField(T KeyerSettings::*field, const T& value)
    {
        KeyerSettings v = m_v;
        v.*field = value;
        set(v);
    }

    KeyerSettings m_v;
};
