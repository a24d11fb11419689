/*
 * Each single-field setter goes through set(), which compares old and new values field by field.
 */
#include "core/SpotSettings.h"
#include <utility>

void SpotSettingsHolder::set(const SpotSettings& v)
{
    // The new value is in place before the first signal, so a slot reading value() sees it whole.
    const SpotSettings old = std::exchange(m_v, v);
    if (old.count != v.count)
        emit changed(SpotField::Count);
    if (old.announce != v.announce)
        emit changed(SpotField::Announce);
    if (old.on != v.on)
        emit changed(SpotField::Switch);
}

void SpotSettingsHolder::setOn(bool on) { setField(&SpotSettings::on, on); }
void SpotSettingsHolder::setCount(int count) { setField(&SpotSettings::count, count); }
void SpotSettingsHolder::setAnnounce(bool announce) { setField(&SpotSettings::announce, announce); }
