// What a change of the own locator does to the distance and bearing of the contact being typed.
#pragma once
#include <QString>

struct OwnLocatorUpdate {
    // Either locator is empty: both boxes are emptied and the stored results stay as they were.
    bool clearBoxes = false;
    // Otherwise the new distance and bearing texts (either may be empty, e.g. equal locators).
    QString qrb;
    QString qtf;
};

// ownLocator and hisLocator as typed; both are upper-cased before the computation, own first.
OwnLocatorUpdate OwnLocatorDistanceBearing(const QString& ownLocator, const QString& hisLocator);
