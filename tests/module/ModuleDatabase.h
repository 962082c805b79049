#pragma once
// The data module's database as the default session knows it ("Data_Base"), or null when no
// data module is loaded.

#include "engine/Session.h"
#include "engine/TDatabase.h"

inline db::TDatabase* dataBase() { return db::Session::defaultSession().findDatabase(QStringLiteral("Data_Base")); }
