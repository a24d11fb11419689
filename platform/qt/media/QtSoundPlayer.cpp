#include "platform/qt/media/QtSoundPlayer.h"
#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString& wavPath)
{
    if (!QFileInfo(wavPath).isFile()) {
        QApplication::beep();
        return;
    }
    // A fresh effect per sound: dropping the old one stops it at once.
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(QFileInfo(wavPath).absoluteFilePath()));
    m_effect->play();
}
