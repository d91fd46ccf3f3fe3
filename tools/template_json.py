"""Writes one template or clip file under resources/, as every template script of tools/ does."""
import json, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources')


def write(path, obj):
    full = os.path.join(ROOT, path + '.json')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write('\n')
