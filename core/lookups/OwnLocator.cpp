/*
 * Turns two locators into distance and bearing texts through the Locator functions, returning them
 * as a value so that the caller decides which boxes to touch.
 */
#include "core/lookups/OwnLocator.h"
#include "core/lookups/Locator.h"
#include "platform/Text.h"

OwnLocatorUpdate OwnLocatorDistanceBearing(const QString& ownLocator, const QString& hisLocator)
{
    OwnLocatorUpdate u;
    if (ownLocator.isEmpty() || hisLocator.isEmpty()) {
        u.clearBoxes = true;
        return u;
    }
    const QString own = text::UpperAscii(ownLocator);
    const QString his = text::UpperAscii(hisLocator);
    u.qrb = LocatorDistanceText(own, his);
    u.qtf = LocatorBearingText(own, his);
    return u;
}
