#!/usr/bin/env bash
# A card payment authorised in the order pipeline: the direct credit payment component of cardpipe
# and the SSL component of cardpipemts (inside a transaction) run on a sample order against the
# local test gateway, then a refused card shows what the shopper is told. Last, both modules are
# registered and the direct component is created by its ProgID, its settings saved to a private
# stream file and shown with the merchant key masked.
set -uo pipefail
: "${BIN_DIR:?}" "${WORK_DIR:?}" "${SAMPLES_DIR:?}"

source_dir=$(cd "$SAMPLES_DIR/.." && pwd)
runner=$BIN_DIR/orderpipe_run
if [ ! -x "$runner" ] || [ ! -e "$BIN_DIR/cardpipe.so" ] || [ ! -e "$BIN_DIR/cardpipemts.so" ]; then
  echo "(the payment components are not built)"
  exit 0
fi
openssl=$(command -v openssl || true)
if ! command -v python3 >/dev/null || [ -z "$openssl" ]; then
  echo "(python3 and openssl run the test gateway; one is missing)"
  exit 0
fi

dir=$WORK_DIR/payment
mkdir -p "$dir/gateway"
merchant_key=Tq7Rb2Lm9Xc4Vn8Kd3Hs6Jf1Wg5Pz0Ya2Ue7Io4Ct9Bn3Mr6Ex
secret=blue-foxy-quiet

python3 "$source_dir/payment/pipeline/protocol/tests/tools/pipeline_gateway.py" \
  "$source_dir/payment/kit/include/kit/seal_constants.h" "$openssl" "$dir/gateway" \
  "$merchant_key" "$secret" >"$dir/ports" 2>"$dir/gateway.log" &
gateway=$!
trap 'kill "$gateway" 2>/dev/null; wait "$gateway" 2>/dev/null' EXIT
for _ in $(seq 200); do
  grep -q '^ready' "$dir/ports" 2>/dev/null && break
  sleep 0.1
done
read -r _ plain tls <"$dir/ports" || true
if [ -z "${plain:-}" ]; then
  echo "(the test gateway did not start)"
  exit 0
fi
echo "Test gateway on 127.0.0.1: http port $plain, https port $tls"

order() {  # order FILE SETTINGS...
  local file=$1
  shift
  {
    echo "[order]"
    echo "order_id=ORD-1001"
    echo "_total_total=4250"
    echo "_cc_number=4111111111111111"
    echo "_cc_expmonth=09"
    echo "_cc_expyear=2027"
    echo "bill_to_name=Ada Byron"
    echo "bill_to_street=12 St James's Square"
    echo "bill_to_city=London"
    echo "bill_to_state=LN"
    echo "bill_to_zip=SW1Y 4JH"
    echo "bill_to_country=GB"
    echo "[messages]"
    echo "pur_badpayment=Your payment could not be authorized."
    echo "[component]"
    printf '%s\n' "$@"
  } >"$file"
}

run() {  # run TITLE MODULE CLSID FILE [--transaction]
  echo
  echo "-- $1"
  if ! "$runner" "$BIN_DIR/$2" "$3" "$4" ${5:+"$5"} >"$4.out" 2>&1; then
    sed 's/^/  /' "$4.out"
    return 0
  fi
  grep -E '^(result|error_level|votes)=|^_payment_(auth_code|pop\.status|pop\.price|payment_request)=|^_Purchase_Errors\[' \
    "$4.out" | sed 's/^/  /'
}

order "$dir/direct.txt" "HostLocation=http://127.0.0.1:$plain/approve/cgi-bin/" "MerchantKey=$merchant_key" \
  "CurrencyCode=usd" "CurrencyDigits=2"
run "cardpipe DirectCreditPayment: sealed request to directcardpayment.cgi" cardpipe.so \
  "{DCBEF454-CB08-11D1-9CD0-080009CCA146}" "$dir/direct.txt"

order "$dir/ssl.txt" "HostLocation=https://127.0.0.1:$tls/approve/cgi-bin/" "Secret=$secret" \
  "VerifyTillgateCertificate=0" "CurrencyCode=usd" "CurrencyDigits=2"
run "cardpipemts MtsSSLCreditPayment in a transaction: signed blocks to cardin.cgi over https (self-signed test certificate)" \
  cardpipemts.so "{4EE32E02-9691-11D1-8125-080009CCA146}" "$dir/ssl.txt" --transaction

order "$dir/denied.txt" "HostLocation=http://127.0.0.1:$plain/deny/cgi-bin/" "MerchantKey=$merchant_key" \
  "CurrencyCode=usd" "CurrencyDigits=2"
run "cardpipe DirectCreditPayment: a refused card" cardpipe.so \
  "{DCBEF454-CB08-11D1-9CD0-080009CCA146}" "$dir/denied.txt"

echo
echo "-- registration of both modules and the host's dictionary class; a component created by ProgID"
if [ -e "$BIN_DIR/orderpipe_dictionary.so" ] &&
  "$runner" --register "$BIN_DIR/cardpipe.so" "$BIN_DIR/cardpipemts.so" "$BIN_DIR/orderpipe_dictionary.so" \
    >"$dir/register.out" 2>&1; then
  sed "s|$BIN_DIR/||" "$dir/register.out" | sed 's/^/  /'
  if "$runner" --progid QuorvantaOPC.DirectCreditPayment "$dir/direct.txt" --show-settings \
    --save-stream "$dir/direct.stream" >"$dir/progid.out" 2>&1; then
    shown='^(result|error_level)=|^\[settings\]|^(HostLocation|MerchantKey|CurrencyCode)=|^_payment_auth_code='
    grep -E "$shown" "$dir/progid.out" | sed 's/^/  /'
    echo "  saved stream: $(stat -c '%a, %s bytes' "$dir/direct.stream")"
  else
    sed 's/^/  /' "$dir/progid.out"
  fi
else
  echo "  (registration failed)"
  sed 's/^/  /' "$dir/register.out" 2>/dev/null
fi
exit 0
