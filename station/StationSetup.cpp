#include "station/StationSetup.h"

StationSetup::StationSetup()
{
    for (TagCombo which : {TagCombo::MyKoru, TagCombo::HisKoru, TagCombo::Wff, TagCombo::Rig}) {
        TagChoice& t = Tags[static_cast<std::size_t>(which)];
        t.items = DefaultTagList(which);
        t.text = t.items.value(0);
    }
}

TagTexts StationSetup::tagTexts() const
{
    return {Tags[0].text, Tags[1].text, Tags[2].text, Tags[3].text};
}

void StationSetupHolder::set(QString& field, const QString& v, StationField what)
{
    if (field == v)
        return;
    field = v;
    emit changed(what);
}

void StationSetupHolder::setOperator(const QString& v) { set(m_v.Operator, v, StationField::Operator); }
void StationSetupHolder::setStationCall(const QString& v) { set(m_v.StationCall, v, StationField::StationCall); }
void StationSetupHolder::setOwnLocator(const QString& v) { set(m_v.OwnLocator, v, StationField::OwnLocator); }
void StationSetupHolder::setPower(const QString& v) { set(m_v.Power, v, StationField::Power); }
void StationSetupHolder::setDescription(const QString& v) { set(m_v.Description, v, StationField::Description); }

void StationSetupHolder::setTag(TagCombo which, const TagChoice& tag)
{
    TagChoice& t = m_v.Tags[static_cast<std::size_t>(which)];
    if (t == tag)
        return;
    t = tag;
    emit changed(StationField::Tags);
}

void StationSetupHolder::setTagText(TagCombo which, const QString& text)
{
    TagChoice t = m_v.tag(which);
    t.text = text;
    setTag(which, t);
}

void StationSetupHolder::setComments(bool name, bool locator, bool s2s)
{
    if (m_v.CommentName == name && m_v.CommentLocator == locator && m_v.CommentS2S == s2s)
        return;
    m_v.CommentName = name;
    m_v.CommentLocator = locator;
    m_v.CommentS2S = s2s;
    emit changed(StationField::Comments);
}

void StationSetupHolder::setShownMyKoruTag(const QString& v) { set(m_v.ShownMyKoruTag, v, StationField::ShownTags); }
void StationSetupHolder::setShownWffTag(const QString& v) { set(m_v.ShownWffTag, v, StationField::ShownTags); }
