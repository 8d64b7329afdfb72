#!/usr/bin/env python3
"""Writes the configuration goldens: the pipeline template filled by hand for each case.

@ROOT@ stands for the test's model folder; language.txt also has @FOLDER@ and @LANGUAGE@.
Line ends are LF (the library replaces the template's CR LF) and there is none at the end.
"""

TEMPLATE = """#model load config
use_gpu 0
gpu_id 0
gpu_mem 4000
cpu_math_library_num_threads 10
use_mkldnn 0

#det config
max_side_len 960
det_db_thresh 0.3
det_db_box_thresh 0.5
det_db_unclip_ratio 2.0
det_model_dir <ROOTDIR>

#cls config
use_angle_cls <A>
cls_model_dir <ROOTDIR>
cls_thresh 0.9


#rec config
rec_model_dir <DIR>
char_list_file <DIR>/charset.txt
language <L>

#orientation config
image_direction <R>

#show the detection results
visualize <B>
verbose 0

#use_tensorrt
use_tensorrt 0
use_fp16 0"""


def make(name, root, folder, language, option_a, rotation, option_b):
    text = TEMPLATE
    for key, value in (("<ROOTDIR>", root), ("<DIR>", root.rstrip("/") + "/" + folder), ("<A>", option_a),
                       ("<L>", language), ("<R>", rotation), ("<B>", option_b)):
        text = text.replace(key, value)
    with open(name, "w", newline="") as out:
        out.write(text)


make("default_language.txt", "@ROOT@/models", "en", "", "1", "0", "0")
make("german_rotated.txt", "@ROOT@/abs models/", "de", "GERMAN", "0", "90", "1")
make("unknown_language.txt", "@ROOT@/models", "xx", "xx", "1", "0", "0")
make("braces.txt", "@ROOT@/{1} models", "en", "", "1", "{0}", "0")
make("language.txt", "@ROOT@/models", "@FOLDER@", "@LANGUAGE@", "1", "0", "0")
