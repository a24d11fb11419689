/*
 * Every setter changes a copy of the whole value and passes through set(), the one place that
 * compares, stores and signals.
 */
#include "station/KeyerSettings.h"
#include <utility>

void KeyerSettingsHolder::set(const KeyerSettings& v)
{
    // Stored before any signal, so a receiver that calls value() already sees all the new fields.
    const KeyerSettings old = std::exchange(m_v, v);
    if (old.speed != v.speed)
        emit changed(KeyerField::Speed);
    if (old.weight != v.weight)
        emit changed(KeyerField::Weight);
    if (old.memories != v.memories)
        emit changed(KeyerField::Memories);
    // A change of both switch and port gives one signal, after the others.
    if (old.on != v.on || old.port != v.port)
        emit changed(KeyerField::Switch);
}

void KeyerSettingsHolder::setOn(bool on) { setField(&KeyerSettings::on, on); }
void KeyerSettingsHolder::setPort(const QString& name) { setField(&KeyerSettings::port, name); }
void KeyerSettingsHolder::setSpeed(const QString& speed) { setField(&KeyerSettings::speed, speed); }
void KeyerSettingsHolder::setWeight(const QString& weight) { setField(&KeyerSettings::weight, weight); }

void KeyerSettingsHolder::setMemory(int n, const QString& text)
{
    if (n < 1 || n > 9)
        return;
    // Memory 1 is at index 0.
    std::array<QString, 9> memories = m_v.memories;
    memories[std::size_t(n - 1)] = text;
    setField(&KeyerSettings::memories, memories);
}
