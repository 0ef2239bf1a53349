#!/usr/bin/env python3
"""Reference for the folder checksum, written apart from the product code.

A file gives the MD5 of its bytes; a folder gives the MD5 of the concatenated
hex checksums of all its entries (hidden ones included), the entries ordered by
name as UTF-16 code units. Prints the value of the path given."""
import hashlib
import os
import sys


def file_md5(path):
    h = hashlib.md5()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(65536), b''):
            h.update(block)
    return h.hexdigest()


def folder_md5(path):
    if not os.path.isdir(path):
        return file_md5(path)
    names = os.listdir(path)
    names.sort(key=lambda s: s.encode('utf-16-be', 'surrogatepass'))
    text = ''.join(folder_md5(os.path.join(path, n)) for n in names)
    return hashlib.md5(text.encode('ascii')).hexdigest()


if __name__ == '__main__':
    print(folder_md5(sys.argv[1]))
