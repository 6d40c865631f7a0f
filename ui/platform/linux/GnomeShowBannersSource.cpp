#include "GnomeShowBannersSource.h"

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

constexpr const char* kShowBannersKey = "show-banners";

} // namespace

GnomeShowBannersSource* GnomeShowBannersSource::create(QObject* parent, const char* schemaId)
{
    // g_settings_new aborts the program on a schema that is not installed: look it up first.
    GSettingsSchemaSource* schemas = g_settings_schema_source_get_default();
    GSettingsSchema* schema = schemas ? g_settings_schema_source_lookup(schemas, schemaId, TRUE) : nullptr;
    if (!schema) {
        return nullptr;
    }
    GSettings* settings = nullptr;
    if (g_settings_schema_has_key(schema, kShowBannersKey)) {
        GSettingsSchemaKey* key = g_settings_schema_get_key(schema, kShowBannersKey);
        if (g_variant_type_equal(g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE_BOOLEAN)) {
            settings = g_settings_new_full(schema, nullptr, nullptr);
        }
        g_settings_schema_key_unref(key);
    }
    g_settings_schema_unref(schema);
    return settings ? new GnomeShowBannersSource(settings, parent) : nullptr;
}

GnomeShowBannersSource::GnomeShowBannersSource(GSettings* settings, QObject* parent)
    : BusySource(parent)
    , m_settings(settings)
{
    // GSettings tells changes of a key only once it was read with a handler connected.
    g_signal_connect(m_settings, "changed::show-banners", G_CALLBACK(&GnomeShowBannersSource::onChanged), this);
    m_busy = !g_settings_get_boolean(m_settings, kShowBannersKey);
}

GnomeShowBannersSource::~GnomeShowBannersSource()
{
    g_signal_handlers_disconnect_by_data(m_settings, this);
    g_object_unref(m_settings);
}

void GnomeShowBannersSource::onChanged(GSettings* settings, const char* key, void* self)
{
    Q_UNUSED(settings);
    Q_UNUSED(key);
    static_cast<GnomeShowBannersSource*>(self)->update();
}

void GnomeShowBannersSource::update()
{
    const bool busy = !g_settings_get_boolean(m_settings, kShowBannersKey);
    if (busy != m_busy) {
        m_busy = busy;
        emit changed();
    }
}
