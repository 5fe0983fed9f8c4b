// config/server_host: the maker's server, against which the record's paths are resolved.
//
// The host is the web client's setting; a shell or scenario that configured one keeps it,
// otherwise the edition start puts this default in place.
#pragma once

inline constexpr const char* kOletusPalvelin = "https://palvelin.maasto.example";
