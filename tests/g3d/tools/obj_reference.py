"""Prints what an independent OBJ parser (Debian's python3-tinyobjloader) reads from a
file: triangle count and the distinct positions, normals and texture coordinates its
faces use, as JSON. Used by the OBJ loader tests as the reference."""
import json
import sys

import tinyobjloader


def main(path):
    reader = tinyobjloader.ObjReader()
    config = tinyobjloader.ObjReaderConfig()
    config.triangulate = True
    if not reader.ParseFromFile(path, config):
        print(json.dumps({"ok": False}))
        return
    attrib = reader.GetAttrib()
    v, n, t = attrib.vertices, attrib.normals, attrib.texcoords
    triangles = 0
    pos, nor, tex = set(), set(), set()
    for shape in reader.GetShapes():
        triangles += len(shape.mesh.num_face_vertices)
        for idx in shape.mesh.indices:
            pos.add(tuple(v[3 * idx.vertex_index + k] for k in range(3)))
            if idx.normal_index >= 0:
                nor.add(tuple(n[3 * idx.normal_index + k] for k in range(3)))
            if idx.texcoord_index >= 0:
                tex.add(tuple(t[2 * idx.texcoord_index + k] for k in range(2)))
    print(json.dumps({"ok": True, "triangles": triangles, "positions": sorted(pos),
                      "normals": sorted(nor), "uvs": sorted(tex)}))


main(sys.argv[1])
