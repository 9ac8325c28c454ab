/* The exports of the QLTZIP library, the zip-code verification engine.
 *
 * The engine maps a state, ZIP code and city (or a Canadian postal code and province) to the
 * matching places of the zip master file and returns up to 300 match entries with a return code
 * (ZIP_RC_...). Open it once with ZIPOPEN (or ZIP020 and function code 1 or 3), look up any number
 * of requests with ZIPGEN, ZIPGENALIGNED or ZIP020, and close it with ZIPCLOSE. VERIFY_ZIP and
 * ZIPQUERY types 1 and 3 open and close the engine themselves. One caller at a time.
 *
 * Text fields are fixed-width, space-padded, without terminator; a field ended early by a NUL
 * counts as ended there. The directories come from section QLTZIP of QLTZIP.INI in the Windows
 * directory (ZIPIN text files, ZIPOUT record files, BT_SHARE).
 *
 * Usable from C and C++. */
#ifndef QLTZIP_QLTZIP_H
#define QLTZIP_QLTZIP_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define ZIP_STATIC_ASSERT(cond, what) static_assert(cond, what)
#else
#define ZIP_STATIC_ASSERT(cond, what) _Static_assert(cond, what)
#endif

#define ZIP_MAX_ENTRIES 300
#define ZIP_ERROR_TEXT_MAX 255 /* the most POSTIVA_IO_ERR writes, without its NUL */
#define ZIP_VERSION_TEXT_MAX 208

/* Function codes of Zip020Block. */
#define ZIP_FC_LOOKUP 0
#define ZIP_FC_OPEN 1
#define ZIP_FC_CLOSE 2
#define ZIP_FC_OPEN_WITH_COUNTY 3

/* Return codes. */
#define ZIP_RC_OK 0                 /* one match, or the first of several exact ones */
#define ZIP_RC_BAD_FUNCTION 1
#define ZIP_RC_NO_ZIP_MASTER 2      /* not opened, not open, or a read of it failed */
#define ZIP_RC_NO_COUNTY_FILE 3     /* the zip master stays open */
#define ZIP_RC_NO_EXCEPTIONS 4      /* zpexseq */
#define ZIP_RC_NO_TABLES 5          /* zipstapd or zipvalzp */
#define ZIP_RC_BAD_STATE 12
#define ZIP_RC_NOTHING_GIVEN 13
#define ZIP_RC_ZIP_NOT_FOUND 14
#define ZIP_RC_CITY_NOT_FOUND 15
#define ZIP_RC_NEITHER_FOUND 16
#define ZIP_RC_USED_CITY 17
#define ZIP_RC_USED_ZIP 18
#define ZIP_RC_SEVERAL_COUNTIES 29  /* Canada: a postal-code range */
#define ZIP_RC_OTHER_STATES 30
#define ZIP_RC_SEVERAL_CITIES 41    /* Canada: a postal-code range for a postal code alone */
#define ZIP_RC_SEVERAL_ZIPS 42      /* Canada: a province found by name or code */
#define ZIP_RC_COUNTY_NOT_FOUND 43  /* VERIFY_ZIP */

#pragma pack(push, 1)

/* The request: state (alpha code, two-digit number, "CN" or "52" for Canada), ZIP code (Canada:
 * the first five characters of the postal code), ZIP+4 add-on (Canada: its first character is the
 * sixth), city (Canada: a province name, or its code in the first two characters). */
typedef struct ZipSearchRec {
  char state[2];
  char zip[5];
  char zip_ext[4];
  char city[26];
} ZipSearchRec;

typedef struct Zip020Entry {
  char state_code[2]; /* two-digit state number, "52" for Canada */
  char zip[5];        /* the first of a range */
  char range_end[5];  /* city lookups and Canada; blank otherwise */
  char geo[2];        /* blank in an entry that stands for a range */
  char plus4_low[4];  /* ZIP lookups only */
  char plus4_high[4];
  char city[26];
  char county_code[3];
  char county_name[26]; /* when the county file is open */
  char city_limits;     /* blank, '*' (outside city limits) or 'P' */
} Zip020Entry;

typedef struct Zip020Block {
  int32_t function_code; /* ZIP_FC_... */
  ZipSearchRec request;
  char filler[3];
  int32_t return_code;
  Zip020Entry entries[ZIP_MAX_ENTRIES]; /* filled from the first; a blank ZIP ends the list */
} Zip020Block;

typedef struct VerifyZipRequest {
  char state[2];
  char zip[5];
  char city[26];
  char postal_code[6]; /* used when state is "CN" or "52" */
  char county_name[26]; /* blank: no county filter */
} VerifyZipRequest;

typedef struct VerifyZipEntry {
  char state[2]; /* alpha code */
  char zip[5];
  char range_end[5];
  char geo[2];
  char city[26];
  char county_code[3];
  char county_name[26];
  char city_limits; /* '1' outside city limits, '2' flag P, '0' otherwise */
} VerifyZipEntry;

/* The entries written follow one another, and a NUL follows the last. */
typedef struct VerifyZipResult {
  char count[6];       /* six digits */
  char return_code[2]; /* two digits */
  char message[200];   /* the last error text, blank-padded */
  VerifyZipEntry entries[ZIP_MAX_ENTRIES];
  char terminator;
} VerifyZipResult;

typedef struct ZipQueryRequest {
  char state[2];
  char zip[5];
  char city[26];
  char postal_code[6];
  char county_name[26];
  char unused[3];
} ZipQueryRequest;

typedef struct ZipQueryEntry {
  char state[2]; /* alpha code, "CN" for Canada */
  char zip[5];
  char range_end[5];
  char geo[2]; /* Canada: the sixth postal-code character and a blank */
  char city[26]; /* Canada: the province name */
  char county_code[3];
  char county_name[26];
  char city_limits; /* '1' outside city limits, '2' flag P, '0' otherwise */
  char multi_county;
  char part_of_city;
  char part_zip[5];
  char part_geo[2];
  char plus4_low[4];
  char plus4_high[4];
} ZipQueryEntry;

/* With no entry, entries begins with a NUL. */
typedef struct ZipQueryResult {
  char count[6];       /* "%6d" */
  char return_code[2]; /* "%2d" */
  char message[200];   /* the last error text, blank-padded */
  ZipQueryEntry entries[ZIP_MAX_ENTRIES];
} ZipQueryResult;

#pragma pack(pop)

ZIP_STATIC_ASSERT(sizeof(ZipSearchRec) == 37, "ZipSearchRec");
ZIP_STATIC_ASSERT(sizeof(Zip020Entry) == 78, "Zip020Entry");
ZIP_STATIC_ASSERT(sizeof(Zip020Block) == 23448, "Zip020Block");
ZIP_STATIC_ASSERT(offsetof(Zip020Block, return_code) == 44, "return_code");
ZIP_STATIC_ASSERT(offsetof(Zip020Block, entries) == 48, "entries");
ZIP_STATIC_ASSERT(sizeof(VerifyZipRequest) == 65, "VerifyZipRequest");
ZIP_STATIC_ASSERT(sizeof(VerifyZipEntry) == 70, "VerifyZipEntry");
ZIP_STATIC_ASSERT(offsetof(VerifyZipResult, entries) == 208, "VerifyZipResult");
ZIP_STATIC_ASSERT(sizeof(ZipQueryRequest) == 68, "ZipQueryRequest");
ZIP_STATIC_ASSERT(sizeof(ZipQueryEntry) == 87, "ZipQueryEntry");
ZIP_STATIC_ASSERT(sizeof(ZipQueryResult) == 208 + 87 * ZIP_MAX_ENTRIES, "ZipQueryResult");

#ifdef __cplusplus
extern "C" {
#endif

/* Runs the block's function code; the whole block, request upper-cased, comes back. The return
 * code is in the lowest byte of the result. */
int32_t ZIP020(Zip020Block* block);

/* ZIP020 on the engine's own block: mode 1 opens, 3 opens with the county file, 2 closes, 0 looks
 * up the request left in the block. The return code. */
uint8_t ZIPOPEN(int32_t mode);
uint8_t ZIPCLOSE(void);

/* A lookup of the 37 request bytes; the return code into *return_code and the 300 entries as the
 * engine left them into results. */
uint8_t ZIPGEN(const ZipSearchRec* request, int32_t* return_code, Zip020Entry results[ZIP_MAX_ENTRIES]);
/* The same with C-string fields both ways: results is blanked, then every filled entry copied
 * field by field. */
uint8_t ZIPGENALIGNED(const ZipSearchRec* request, int32_t* return_code, Zip020Entry results[ZIP_MAX_ENTRIES]);

/* One complete verification: opens the engine with the county file, looks up, closes. The return
 * code (ZIP_RC_COUNTY_NOT_FOUND when a county was named and no match lies in it). */
int32_t VERIFY_ZIP(const VerifyZipRequest* request, VerifyZipResult* result);

/* Query types: 0 query on the open engine, 1 open, query, close, 2 close only, 3 as 1 with the
 * county file. The request is upper-cased in place. The return code; 1 also for a request that
 * fails validation (the result's code says why) and for an unknown type. */
uint8_t ZIPQUERY(ZipQueryRequest* request, int32_t type, ZipQueryResult* result);

/* The version text and a NUL, at most ZIP_VERSION_TEXT_MAX characters. Returns 1. */
int32_t ZIPVERSIONINFO(char* buffer);

/* The last error text: at most ZIP_ERROR_TEXT_MAX characters and a NUL (the sized form: at most
 * size - 1). Returns buffer. */
char* POSTIVA_IO_ERR(char* buffer);
char* POSTIVA_IO_ERR_SIZED(char* buffer, int32_t size);

#ifdef __cplusplus
}
#endif

#endif /* QLTZIP_QLTZIP_H */
