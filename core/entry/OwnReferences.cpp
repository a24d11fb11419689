/*
 * Stores each reference before emitting changed(), so a directly connected slot that reads value()
 * gets the new text.
 */
#include "core/entry/OwnReferences.h"

void OwnReferencesHolder::setSummit(const QString& v)
{
    if (m_v.summit == v)
        return;
    m_v.summit = v;
    emit changed(OwnReferenceField::Summit);
}

void OwnReferencesHolder::setWwff(const QString& v)
{
    if (m_v.wwff == v)
        return;
    m_v.wwff = v;
    emit changed(OwnReferenceField::Wwff);
}
