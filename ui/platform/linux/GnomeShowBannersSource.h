#pragma once

#include "DoNotDisturb.h"

struct _GSettings;

// GNOME's "Do Not Disturb": the setting show-banners of org.gnome.desktop.notifications
// turned off, read through GSettings and followed through its changed signal (delivered
// by GLib's main loop, which Qt runs on Linux).
class GnomeShowBannersSource : public BusySource
{
    Q_OBJECT

public:
    // The source, or none where the schema is not installed or has no boolean show-banners.
    static GnomeShowBannersSource* create(QObject* parent, const char* schemaId = "org.gnome.desktop.notifications");
    ~GnomeShowBannersSource() override;

    bool isBusy() const override { return m_busy; }

private:
    GnomeShowBannersSource(_GSettings* settings, QObject* parent);
    static void onChanged(_GSettings* settings, const char* key, void* self);
    void update();

    _GSettings* m_settings;
    bool m_busy = false;
};
