#!/usr/bin/env bash
# The host adapters as a store's script drives them: Dravenport.NameAddress created by ProgID
# formats the sample consignee's address lines, and comtoken.comtoken exchanges a token list
# (ENUM INCOTERMS) with the shipping server the session left running.
set -u
script="$BIN_DIR/com_script"
if [ ! -x "$script" ] || [ ! -f "$BIN_DIR/KMRCOMNameAddress.so" ] || [ ! -f "$BIN_DIR/listbridge.so" ]; then
  echo "The host adapters are not built; skipped."
  exit 0
fi
[ -e "$WORK_DIR/shiphub.namespace" ] && OBJECT_NAMESPACE=$(cat "$WORK_DIR/shiphub.namespace") && export OBJECT_NAMESPACE

{
  echo "register $BIN_DIR/KMRCOMNameAddress.so"
  echo "register $BIN_DIR/listbridge.so"
  echo "create na Dravenport.NameAddress"
  echo "put na CountrySymbol s:UNITED_STATES"
  echo "put na Company s:Consignee"
  echo "put na Contact s:Receiving Dock"
  echo "put na Address1 s:100 Main St"
  echo "put na City s:Chicago"
  echo "put na StateProvince s:il"
  echo "put na PostalCode s:60601"
  echo "put na Phone s:312.555.1212"
  echo "get na StateProvince"
  echo "call na Validate"
  echo "call na Format i:5 i:35 i:63"
  echo "call na ToTokenString"
  if [ -e "$WORK_DIR/shiphub.pids" ]; then
    echo "create hub comtoken.comtoken"
    echo "call hub Init s:\\pipe\\SHIPHUB"
    echo "call hub StartAdd"
    echo "call hub AddToken i:72"
    echo "call hub AddToken i:60"
    echo "call hub Execute"
    echo "call hub GetToken i:52 i:0"
    echo "call hub GetToken i:119 i:0"
    echo "call hub GetTokenAt i:0"
    echo "call hub Dispose"
  fi
} | timeout 60 "$script"
[ -e "$WORK_DIR/shiphub.pids" ] || echo "(SHIPHUB is not running: no token list exchanged)"
exit 0
