// Precompiled header for targets that use Qt heavily.
#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QList>
#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QDir>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QFont>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>
