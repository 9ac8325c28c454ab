// The steps of the searches, each adding its matches to the result and setting its code.
#pragma once

#include "search.h"

namespace zipengine {

// True when something was found (false also when a read failed: out.read_failed).
bool zip_search_by_zip(const SearchRequest& request, SearchResult& out);
bool zip_search_by_city(const SearchRequest& request, Style style, SearchResult& out);
void zip_search_by_city_zip(const SearchRequest& request, Style style, SearchResult& out);
void zip_other_states(const zipio::ZipStateTable& states, const SearchRequest& request, SearchResult& out);

bool zip_search_province_by_name(const SearchRequest& request, Style style, SearchResult& out);
void zip_search_postal_city(const SearchRequest& request, Style style, SearchResult& out);
bool zip_search_postal(const SearchRequest& request, Style style, SearchResult& out);

}  // namespace zipengine
