// Maidenhead locators: validity, conversion from a position, distance and bearing texts.
#pragma once
#include <QString>

// A six-character locator, letters of either case.
bool IsValidLocator(const QString& s);
// A six-character locator with upper-case letters only.
bool IsStrictLocator(const QString& s);
// A grid square of 2, 4, 6 or 8 characters (field, square, sub-square, extended square),
// letters of either case: the values a GRIDSQUARE field of an ADIF file may hold.
bool IsGridSquare(QStringView s);
// Y = (latitude + 90) / 10, X = (longitude + 180) / 20, degrees east and north positive.
QString LonLatToLocator(double Y, double X);
// West longitude and latitude of the locator's south-west corner, in radians.
long double LocatorLonRad(const QString& s);
long double LocatorLatRad(const QString& s);
// Whole kilometres followed by " km", or empty (empty, equal or unusable locators). A usable
// locator is a grid square of 6 or 8 characters; its first six are used.
QString LocatorDistanceText(const QString& a, const QString& b);
// Whole degrees from a to b, no unit, or empty (as for the distance, without trimming).
QString LocatorBearingText(const QString& a, const QString& b);
