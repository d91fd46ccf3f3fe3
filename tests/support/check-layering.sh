#!/usr/bin/env bash
# A layer may include only itself and the layers below it. online/services (the outside
# services' gateways) is a layer of its own right above kit; the rest of online/ is the top.
set -u
root=$1
order=(server engine kit online/services board rule content flow economy scripts retention online)
bad=0
for i in "${!order[@]}"; do
  layer=${order[$i]}
  [ -d "$root/$layer" ] || continue
  higher=("${order[@]:$((i+1))}")
  for h in "${higher[@]}" app; do
    hits=$(grep -rnE "#include +\"$h/" "$root/$layer" 2>/dev/null)
    # Including online/services is not including the top layer online.
    [ "$h" = online ] && hits=$(printf '%s' "$hits" | grep -vE "#include +\"online/services/")
    if [ -n "$hits" ]; then echo "$layer includes the higher layer $h:"; echo "$hits"; bad=1; fi
  done
done
# Inside the server: the backend's rules need nothing of the social network's stand-in.
hits=$(grep -rnE '#include +"server/social/' "$root/server/core" 2>/dev/null)
if [ -n "$hits" ]; then echo "server/core includes server/social:"; echo "$hits"; bad=1; fi
exit $bad
