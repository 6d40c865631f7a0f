#include "GnomeShowBannersSource.h"

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QLibrary>

#include <type_traits>

namespace {

constexpr const char* kShowBannersKey = "show-banners";

// GLib's gio, loaded when GNOME's setting is first asked for: linked to the program, it
// and the half-dozen libraries it brings would be loaded at every start, on every desktop.
// GLib itself is loaded already (Qt runs its main loop); so is gobject once gio is.
struct Gio
{
    decltype(&g_settings_schema_source_get_default) schemaSourceDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) schemaLookup = nullptr;
    decltype(&g_settings_schema_has_key) schemaHasKey = nullptr;
    decltype(&g_settings_schema_get_key) schemaGetKey = nullptr;
    decltype(&g_settings_schema_key_get_value_type) keyValueType = nullptr;
    decltype(&g_settings_schema_key_unref) keyUnref = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_new_full) settingsNew = nullptr;
    decltype(&g_settings_get_boolean) getBoolean = nullptr;
    decltype(&g_variant_type_equal) variantTypeEqual = nullptr;
    decltype(&g_signal_connect_data) signalConnect = nullptr;
    decltype(&g_signal_handlers_disconnect_matched) signalDisconnect = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;

    // The functions, or none where gio cannot be loaded.
    static const Gio* load()
    {
        static const Gio gio = [] {
            Gio loaded;
            QLibrary library(QStringLiteral("gio-2.0"), 0);
            library.setLoadHints(QLibrary::PreventUnloadHint);
            if (!library.load()) {
                return loaded;
            }
            const auto resolve = [&library](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
                return function != nullptr;
            };
            const bool all = resolve(loaded.schemaSourceDefault, "g_settings_schema_source_get_default")
                && resolve(loaded.schemaLookup, "g_settings_schema_source_lookup")
                && resolve(loaded.schemaHasKey, "g_settings_schema_has_key")
                && resolve(loaded.schemaGetKey, "g_settings_schema_get_key")
                && resolve(loaded.keyValueType, "g_settings_schema_key_get_value_type")
                && resolve(loaded.keyUnref, "g_settings_schema_key_unref")
                && resolve(loaded.schemaUnref, "g_settings_schema_unref")
                && resolve(loaded.settingsNew, "g_settings_new_full")
                && resolve(loaded.getBoolean, "g_settings_get_boolean")
                && resolve(loaded.variantTypeEqual, "g_variant_type_equal")
                && resolve(loaded.signalConnect, "g_signal_connect_data")
                && resolve(loaded.signalDisconnect, "g_signal_handlers_disconnect_matched")
                && resolve(loaded.objectUnref, "g_object_unref");
            return all ? loaded : Gio();
        }();
        return gio.objectUnref ? &gio : nullptr;
    }
};

} // namespace

GnomeShowBannersSource* GnomeShowBannersSource::create(QObject* parent, const char* schemaId)
{
    const Gio* gio = Gio::load();
    if (!gio) {
        return nullptr;
    }
    // g_settings_new aborts the program on a schema that is not installed: look it up first.
    GSettingsSchemaSource* schemas = gio->schemaSourceDefault();
    GSettingsSchema* schema = schemas ? gio->schemaLookup(schemas, schemaId, TRUE) : nullptr;
    if (!schema) {
        return nullptr;
    }
    GSettings* settings = nullptr;
    if (gio->schemaHasKey(schema, kShowBannersKey)) {
        GSettingsSchemaKey* key = gio->schemaGetKey(schema, kShowBannersKey);
        if (gio->variantTypeEqual(gio->keyValueType(key), G_VARIANT_TYPE_BOOLEAN)) {
            settings = gio->settingsNew(schema, nullptr, nullptr);
        }
        gio->keyUnref(key);
    }
    gio->schemaUnref(schema);
    return settings ? new GnomeShowBannersSource(settings, parent) : nullptr;
}

GnomeShowBannersSource::GnomeShowBannersSource(GSettings* settings, QObject* parent)
    : BusySource(parent)
    , m_settings(settings)
{
    // GSettings tells changes of a key only once it was read with a handler connected.
    Gio::load()->signalConnect(m_settings,
                               "changed::show-banners",
                               G_CALLBACK(&GnomeShowBannersSource::onChanged),
                               this,
                               nullptr,
                               GConnectFlags(0));
    m_busy = !Gio::load()->getBoolean(m_settings, kShowBannersKey);
}

GnomeShowBannersSource::~GnomeShowBannersSource()
{
    const Gio* gio = Gio::load();
    gio->signalDisconnect(m_settings, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    gio->objectUnref(m_settings);
}

void GnomeShowBannersSource::onChanged(GSettings* settings, const char* key, void* self)
{
    Q_UNUSED(settings);
    Q_UNUSED(key);
    static_cast<GnomeShowBannersSource*>(self)->update();
}

void GnomeShowBannersSource::update()
{
    const bool busy = !Gio::load()->getBoolean(m_settings, kShowBannersKey);
    if (busy != m_busy) {
        m_busy = busy;
        emit changed();
    }
}
