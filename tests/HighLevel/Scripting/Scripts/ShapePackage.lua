function Tester.onInit ( )
	-- Object 1 stands at (10, 0, 0) with the skinned mesh "Body": skeleton "Bones" of root, arm (0, 1, 0)
	-- under root and hand (0, 1, 0) under arm; subset 0 has 4 vertices and 6 indices and the material
	-- "Red" (emissive 153, 51, 0, its first colour map the movie "Clip"), subset 1 has 8 vertices
	-- without indices and the material "Plain" (normal map the texture clip "Ripples"). Object 2 is a
	-- dummy, object 3 a shape without mesh, object 4 another shape of "Body", object 5 a shape of the
	-- unskinned one-subset mesh "Flat" with "Plain", object 6 a third shape of "Body" with "Red" on
	-- subset 0. "Stone" is a texture, "Canvas" a pixel map.
	local o = test.object ( 1 )
	local dummy = test.object ( 2 )
	local empty = test.object ( 3 )
	local twin = test.object ( 4 )
	local flat = test.object ( 5 )
	local spare = test.object ( 6 )
	local bad = test.handle ( 9999 )
	local third = test.approx ( 127 / 255, 1e-6 )

	-- The mesh and the skeleton.
	test.run ( {
		test.row ( shape.getMeshName, { o }, "Body" ),
		test.row ( shape.getMeshSubsetCount, { o }, 2 ),
		test.row ( shape.getMeshTriangleCount, { o }, 4 ),
		test.row ( shape.getMeshVertexCount, { o }, 12 ),
		test.row ( shape.getMesh, { o }, test.any ( "userdata" ) ),
		test.row ( shape.getSkeletonName, { o }, "Bones" ),
		test.row ( shape.getSkeletonJointCount, { o }, 3 ),
		-- Joints in the skeleton's order, which the test names: only the low 8 bits of the index count.
		test.row ( shape.getSkeletonJointNameAt, { o, 1 }, test.value ( "joint1" ) ),
		test.row ( shape.getSkeletonJointNameAt, { o, 256 }, test.value ( "joint0" ) ),
		test.row ( shape.getSkeletonJointNameAt, { o, 2.7 }, test.value ( "joint2" ) ),
		test.row ( shape.getSkeletonJointNameAt, { o, 3 }, "" ),
		test.row ( shape.getSkeletonJointParentJointName, { o, "hand" }, "arm" ),
		test.row ( shape.getSkeletonJointParentJointName, { o, "root" }, "" ),
		test.row ( shape.getSkeletonJointParentJointName, { o, "nope" }, "" ),
		test.row ( shape.getMeshOpacity, { o }, 1 ),
		test.row ( shape.setMeshOpacity, { o, 0.5 } ),
		test.row ( shape.getMeshOpacity, { o }, third ),
		test.row ( shape.setMeshOpacity, { o, 2 } ),
		test.row ( shape.getMeshOpacity, { o }, 1 ),
		test.row ( shape.setMeshOpacity, { o, -1 } ),
		test.row ( shape.getMeshOpacity, { o }, 0 ),
		test.row ( shape.setMeshOpacity, { o, 1 } ),
		-- Defaults where there is nothing to read.
		test.row ( shape.getMeshName, { dummy }, "" ),
		test.row ( shape.getMeshSubsetCount, { empty }, 0 ),
		test.row ( shape.getMeshOpacity, { empty }, 0 ),
		test.row ( shape.getMesh, { empty }, nil ),
		test.row ( shape.getMeshTriangleCount, { bad }, 0 ),
		test.row ( shape.getSkeletonName, { flat }, "" ),
		test.row ( shape.getSkeletonJointCount, { flat }, 0 ),
		test.row ( shape.getSkeletonJointNameAt, { flat, 0 }, "" ),
		test.row ( shape.getSkeletonJointTranslation, { flat, "arm", 2 }, nil, nil, nil ),
		test.row ( shape.getSkeletonJointTranslation, { o, "Arm", 2 }, nil, nil, nil ),
		test.row ( shape.getSkeletonJointRotation, { o, "nope", 2 }, nil, nil, nil ),
		test.row ( shape.getSkeletonJointXAxis, { dummy, "arm", 2 }, nil, nil, nil ),
		-- The pose in the object's space and in the scene's.
		test.row ( shape.getSkeletonJointTranslation, { o, "hand", 2 }, 0, 2, 0 ),
		test.row ( shape.getSkeletonJointTranslation, { o, "arm", 0 }, 10, 1, 0 ),
		test.row ( shape.getSkeletonJointTranslation, { o, "arm", 1 }, 10, 1, 0 ),
		test.row ( shape.getSkeletonJointYAxis, { o, "root", 2 }, 0, 1, 0 ),
		test.row ( shape.getSkeletonJointZAxis, { o, "root", 0 }, 0, 0, 1 ),
		-- A root joint ignores its runtime translation.
		test.row ( shape.setSkeletonJointTranslation, { o, "root", 5, 5, 5 } ),
		test.row ( shape.getSkeletonJointTranslation, { o, "root", 2 }, 0, 0, 0 ),
		test.row ( shape.setSkeletonJointUniformScale, { o, "hand", 3 } ),
		test.row ( shape.setSkeletonJointRotation, { o, "hand", 0, 90, 0 } ),
		test.row ( shape.setSkeletonJointCustomScale, { o, "Hand", 9, 9, 9 } ),
	} )
	-- Overrides: a factor of 0.5 goes halfway, 1.5 is 1, and a space of 0.7 is the scene's.
	shape.overrideSkeletonJointRotation ( o, "arm", 0, 0, 45, 2, 1 )
	local c45 = test.approx ( 0.70710677 )
	test.run ( {
		test.row ( shape.getSkeletonJointRotation, { o, "arm", 2 }, test.approx ( 0 ), test.approx ( 0 ), test.approx ( 45, 1e-4 ) ),
		-- The axes turn with the joint: 45 degrees about z takes x toward y.
		test.row ( shape.getSkeletonJointXAxis, { o, "arm", 2 }, c45, c45, test.approx ( 0 ) ),
		test.row ( shape.getSkeletonJointYAxis, { o, "arm", 2 }, test.approx ( -0.70710677 ), c45, test.approx ( 0 ) ),
		test.row ( shape.getSkeletonJointZAxis, { o, "arm", 0 }, test.approx ( 0 ), test.approx ( 0 ), test.approx ( 1 ) ),
	} )
	shape.overrideSkeletonJointTranslation ( o, "root", 0, 0, 4, 2, 0.5 )
	test.run ( { test.row ( shape.getSkeletonJointTranslation, { o, "root", 2 }, 0, 0, 2 ) } )
	shape.overrideSkeletonJointTranslation ( o, "root", 0, 0, 4, 2, 1.5 )
	test.run ( { test.row ( shape.getSkeletonJointTranslation, { o, "root", 2 }, 0, 0, 4 ) } )
	shape.addSkeletonCloneModifier ( dummy, o )
	shape.addSkeletonCloneModifier ( twin, o )
	shape.overrideSkeletonJointTranslation ( o, "root", 10, 0, 6, 0.7, 1 )
	shape.setSkeletonJointScale ( o, "arm", 2, 2, 2 )
	test.run ( { test.row ( shape.getSkeletonJointTranslation, { o, "root", 2 }, 0, 0, 6 ) } )

	-- Curves: the dummy becomes a shape.
	test.run ( {
		test.row ( shape.getCurveCount, { o }, 0 ),
		test.row ( shape.getCurveCount, { bad }, 0 ),
		test.row ( shape.addCurve, { bad, 0 }, false ),
		test.row ( shape.addCurve, { dummy, shape.kCurveTypePolyLine }, true ),
		test.row ( shape.getCurveCount, { dummy }, 1 ),
		test.row ( shape.addCurvePoint, { dummy, 0, 0, 0, 0 } ),
		test.row ( shape.addCurvePoint, { dummy, 0, 2, 4, 6 } ),
		test.row ( shape.addCurvePoint, { dummy, 1, 2, 4, 6 } ),
		test.row ( shape.getCurvePointCount, { dummy, 0 }, 2 ),
		test.row ( shape.getCurvePointCount, { dummy, 1 }, 0 ),
		test.row ( shape.getCurvePoint, { dummy, 0, 1 }, 2, 4, 6 ),
		test.row ( shape.getCurvePoint, { dummy, 0, 2 }, 0, 0, 0 ),
		test.row ( shape.getCurveStartColor, { dummy, 0 }, 1, 1, 1 ),
		test.row ( shape.setCurveEndColor, { dummy, 0, 0, 0, 0 } ),
		test.row ( shape.setCurveEndOpacity, { dummy, 0, 0 } ),
		test.row ( shape.getCurveEndColor, { dummy, 0 }, 0, 0, 0 ),
		test.row ( shape.evaluateCurve, { dummy, 0, 0.5 }, 1, 2, 3, 0.5, 0.5, 0.5, 0.5 ),
		test.row ( shape.evaluateCurve, { dummy, 0, 2 }, 2, 4, 6, 0, 0, 0, 0 ),
		test.row ( shape.evaluateCurve, { dummy, 0, -1 }, 0, 0, 0, 1, 1, 1, 1 ),
		test.row ( shape.evaluateCurve, { dummy, 1, 0 }, 0, 0, 0, 0, 0, 0, 0 ),
		test.row ( shape.setCurveStartOpacity, { dummy, 0, 0 } ),
		test.row ( shape.getCurveStartColor, { dummy, 0 }, 1, 1, 1 ),
		test.row ( shape.setCurveStartColor, { dummy, 0, 1, 0.5, 0 } ),
		test.row ( shape.getCurveStartColor, { dummy, 0 }, 1, third, 0 ),
		test.row ( shape.evaluateCurve, { dummy, 0, 0 }, 0, 0, 0, 1, third, 0, 0 ),
		test.row ( shape.setCurvePoint, { dummy, 0, 1, 2, 4, 8 } ),
		test.row ( shape.getCurvePoint, { dummy, 0, 1 }, 2, 4, 8 ),
		test.row ( shape.setCurvePoint, { dummy, 0, 2, 9, 9, 9 } ),
		test.row ( shape.addCurve, { dummy, 260 }, true ),
		test.row ( shape.addCurve, { dummy, 3.7 }, true ),
		test.row ( shape.getCurveCount, { dummy }, 3 ),
		test.row ( shape.removeCurve, { dummy, 3 } ),
		test.row ( shape.getCurveCount, { dummy }, 3 ),
		test.row ( shape.addCurvePoint, { dummy, 1, 1, 1, 1 } ),
		test.row ( shape.removeCurvePoint, { dummy, 1, 1 } ),
		test.row ( shape.getCurvePointCount, { dummy, 1 }, 1 ),
		test.row ( shape.removeCurvePoint, { dummy, 1, 0 } ),
		test.row ( shape.removeCurve, { dummy, 0 } ),
		test.row ( shape.getCurveCount, { dummy }, 2 ),
		-- The former curve 1 answers to 0: no points, white.
		test.row ( shape.evaluateCurve, { dummy, 0, 0.5 }, 0, 0, 0, 1, 1, 1, 1 ),
	} )

	-- Subset materials.
	test.run ( {
		test.row ( shape.getMeshSubsetMaterialName, { o, 0 }, "Red" ),
		test.row ( shape.getMeshSubsetMaterialName, { o, 1 }, "Plain" ),
		test.row ( shape.getMeshSubsetMaterialName, { o, 2 }, "" ),
		test.row ( shape.compareMeshSubsetMaterial, { o, 0, "Red" }, true ),
		test.row ( shape.compareMeshSubsetMaterial, { o, 0, "red" }, false ),
		test.row ( shape.compareMeshSubsetMaterial, { o, 0, "" }, false ),
		test.row ( shape.compareMeshSubsetMaterial, { o, 5, "Red" }, false ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0, { o, 0 }, "Clip", shape.kMapTypeMovie ),
		test.row ( shape.getMeshSubsetMaterialEffectMap1, { o, 0 }, "", 0 ),
		test.row ( shape.getMeshSubsetMaterialNormalMap, { o, 1 }, "Ripples", shape.kMapTypeTextureClip ),
		test.row ( shape.getMeshSubsetMaterialNormalMap, { o, 0 }, "", 0 ),
		test.row ( shape.getMeshSubsetMaterialSpecularMap, { o, 0 }, "", 0 ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0, { o, 7 }, "", 0 ),
		-- An index at or past the two subsets is refused, a negative one too: nothing grows.
		test.row ( shape.setMeshSubsetMaterial, { o, 2, "Plain" } ),
		test.row ( shape.getMeshSubsetMaterialName, { o, 2 }, "" ),
		test.row ( shape.setMeshSubsetMaterial, { o, 5, "Plain" } ),
		test.row ( shape.getMeshSubsetMaterialName, { o, 5 }, "" ),
		test.row ( shape.getMeshSubsetMaterialName, { o, 3 }, "" ),
		test.row ( shape.setMeshSubsetMaterial, { o, 256, "Plain" } ),
		test.row ( shape.getMeshSubsetMaterialName, { o, 256 }, "" ),
		test.row ( shape.setMeshSubsetMaterial, { o, -1, "Plain" } ),
		test.row ( shape.setMeshSubsetMaterial, { o, 4, "Missing" } ),
		test.row ( shape.getMeshSubsetMaterialName, { o, 4 }, "" ),
	} )

	-- Colour, opacity, threshold and intensity overrides.
	test.run ( {
		test.row ( shape.getMeshSubsetMaterialOpacityOverride, { o, 0 }, 1, 0 ),
		test.row ( shape.getMeshSubsetMaterialEffectIntensityOverride, { o, 0 }, 1, 0 ),
		test.row ( shape.getMeshSubsetMaterialOpacityThresholdOverride, { o, 0 }, 0, 0 ),
		test.row ( shape.getMeshSubsetMaterialDiffuseOverride, { bad, 0 }, 0, 0, 0, 0 ),
		test.row ( shape.overrideMeshSubsetMaterialDiffuse, { o, 0, 1, 0, 0, 0.5 } ),
		test.row ( shape.getMeshSubsetMaterialDiffuseOverride, { o, 0 }, 1, 0, 0, third ),
		test.row ( shape.overrideMeshSubsetMaterialAmbient, { o, 1, -1, 2, 0.5, 1.5 } ),
		test.row ( shape.getMeshSubsetMaterialAmbientOverride, { o, 1 }, 0, 1, third, 1 ),
		-- The records made to reach an index start at zero.
		test.row ( shape.getMeshSubsetMaterialOpacityOverride, { o, 0 }, 0, 0 ),
		test.row ( shape.overrideMeshSubsetMaterialSpecular, { o, 255, 1, 1, 1, 1 } ),
		test.row ( shape.getMeshSubsetMaterialSpecularOverride, { o, 255 }, 0, 0, 0, 0 ),
		test.row ( shape.overrideMeshSubsetMaterialSpecular, { o, 256, 1, 1, 1, 1 } ),
		test.row ( shape.getMeshSubsetMaterialSpecularOverride, { o, 256 }, 0, 0, 0, 0 ),
		test.row ( shape.overrideMeshSubsetMaterialEmissive, { o, -1, 1, 1, 1, 1 } ),
		test.row ( shape.overrideMeshSubsetMaterialEmissive, { o, 5, 0, 0, 1, 1 } ),
		test.row ( shape.overrideMeshMaterialEmissive, { o, 0, 1, 0, 1 } ),
		test.row ( shape.getMeshSubsetMaterialEmissiveOverride, { o, 1 }, 0, 1, 0, 1 ),
		test.row ( shape.getMeshSubsetMaterialEmissiveOverride, { o, 5 }, 0, 0, 0, 0 ),
		test.row ( shape.overrideMeshMaterialAmbient, { o, 0, 0, 1, 1 } ),
		test.row ( shape.overrideMeshMaterialDiffuse, { o, 1, 1, 1, 0 } ),
		test.row ( shape.overrideMeshMaterialSpecular, { o, 0, 0, 0, 0 } ),
		test.row ( shape.getMeshSubsetMaterialAmbientOverride, { o, 0 }, 0, 0, 1, 1 ),
		-- Additions to the material's colour saturate; without a material the base is black.
		test.row ( shape.setMeshSubsetAdditionalEmissive, { o, 0, 0.5, 0.5, 0.5 } ),
		test.row ( shape.getMeshSubsetMaterialEmissiveOverride, { o, 0 }, 1, test.approx ( 178 / 255, 1e-6 ), third, 1 ),
		test.row ( shape.setMeshSubsetAdditionalEmissive, { o, 3, 0.5, 0.5, 0.5 } ),
		test.row ( shape.getMeshSubsetMaterialEmissiveOverride, { o, 3 }, 0, 0, 0, 0 ),
		test.row ( shape.setMeshSubsetAdditionalAmbient, { o, 1, 0, 0, 0 } ),
		test.row ( shape.setMeshSubsetAdditionalDiffuse, { o, 1, 0, 0, 0 } ),
		test.row ( shape.setMeshAdditionalEmissive, { o, 0, 0, 0 } ),
		test.row ( shape.setMeshAdditionalAmbient, { o, 0, 0, 0 } ),
		test.row ( shape.setMeshAdditionalDiffuse, { o, 0, 0, 0 } ),
		test.row ( shape.getMeshSubsetMaterialEmissiveOverride, { o, 0 }, test.approx ( 153 / 255, 1e-6 ), test.approx ( 51 / 255, 1e-6 ), 0, 1 ),
		test.row ( shape.overrideMeshSubsetMaterialOpacity, { o, 0, 0.25, 2 } ),
		test.row ( shape.getMeshSubsetMaterialOpacityOverride, { o, 0 }, 0.25, 1 ),
		test.row ( shape.overrideMeshSubsetMaterialOpacityThreshold, { o, 0, 0.5, 0.5 } ),
		test.row ( shape.getMeshSubsetMaterialOpacityThresholdOverride, { o, 0 }, 0.5, 0.5 ),
		test.row ( shape.overrideMeshSubsetMaterialEffectIntensity, { o, 1, 3, -1 } ),
		test.row ( shape.getMeshSubsetMaterialEffectIntensityOverride, { o, 1 }, 1, 0 ),
	} )

	-- Map overrides: the kind is read with exactly four arguments.
	test.run ( {
		test.row ( shape.getMeshSubsetMaterialEffectMap0Override, { o, 0 }, "", 0 ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap0, { o, 0, "Stone" } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0Override, { o, 0 }, "Stone", shape.kMapTypeTexture ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap0, { o, 0, "Canvas", shape.kMapTypePixelMap } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0Override, { o, 0 }, "Canvas", 5 ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap0, { o, 0, "Clip", 4 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0Override, { o, 0 }, "Clip", 4 ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap0, { o, 0, "Stone", 4, 0 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0Override, { o, 0 }, "Stone", 1 ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap0, { o, 0, "Canvas", 0 } ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap0, { o, 0, "Canvas", 6 } ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap0, { o, 0, "Canvas", nil } ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap0, { o, 0, "Missing", 1 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0Override, { o, 0 }, "Stone", 1 ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap0, { o, 0, "Canvas", 261 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0Override, { o, 0 }, "Canvas", 5 ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap0, { o, 0, "", 4 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0Override, { o, 0 }, "", 0 ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap0, { o, 300, "Stone" } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0Override, { o, 300 }, "", 0 ),
		test.row ( shape.overrideMeshSubsetMaterialEffectMap1, { o, 0, "Ripples", shape.kMapTypeTextureClip } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap1Override, { o, 0 }, "Ripples" ),
		test.row ( shape.getMeshSubsetMaterialEffectMap1, { o, 0 }, "", 0 ),
		test.row ( shape.overrideMeshMaterialNormalMap, { o, "Stone" } ),
		test.row ( shape.getMeshSubsetMaterialNormalMapOverride, { o, 1 }, "Stone" ),
		test.row ( shape.overrideMeshMaterialSpecularMap, { o, "Canvas", shape.kMapTypePixelMap } ),
		test.row ( shape.getMeshSubsetMaterialSpecularMapOverride, { o, 1 }, "Canvas" ),
		test.row ( shape.overrideMeshSubsetMaterialSpecularMap, { o, 1, "" } ),
		test.row ( shape.getMeshSubsetMaterialSpecularMapOverride, { o, 1 }, "" ),
		test.row ( shape.overrideMeshSubsetMaterialNormalMap, { o, 0, "Ripples", 2 } ),
		test.row ( shape.getMeshSubsetMaterialNormalMapOverride, { o, 0 }, "Ripples" ),
		test.row ( shape.overrideMeshMaterialEffectMap1, { o, "", 2 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap1Override, { o, 0 }, "" ),
		test.row ( shape.overrideMeshMaterialEffectMap0, { o, "Canvas", 5 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0Override, { o, 1 }, "Canvas", 5 ),
	} )

	-- Extra texture transforms: rotations are given in degrees and read back in radians.
	test.run ( {
		test.row ( shape.getMeshSubsetMaterialEffectMap0AdditionalUVScale, { o, 7 }, 1, 1 ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0AdditionalUVOffset, { o, 7 }, 0, 0 ),
		test.row ( shape.getMeshSubsetMaterialEffectMap1AdditionalUVRotation, { bad, 0 }, 0, 0, 0 ),
		test.row ( shape.setMeshSubsetMaterialEffectMap0AdditionalUVRotation, { o, 0, 0.5, 0.5, 90 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0AdditionalUVRotation, { o, 0 }, 0.5, 0.5, 1.5707964 ),
		test.row ( shape.setMeshSubsetMaterialEffectMap1AdditionalUVOffset, { o, 2, 0.1, 0.2 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap1AdditionalUVOffset, { o, 2 }, 0, 0 ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0AdditionalUVScale, { o, 0 }, 1, 1 ),
		test.row ( shape.setMeshSubsetMaterialEffectMap0AdditionalUVScale, { o, 1, 2, 3 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0AdditionalUVScale, { o, 1 }, 2, 3 ),
		test.row ( shape.setMeshSubsetMaterialEffectMap0AdditionalUVOffset, { o, 1, 4, 5 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0AdditionalUVOffset, { o, 1 }, 4, 5 ),
		test.row ( shape.setMeshSubsetMaterialEffectMap1AdditionalUVScale, { o, 1, 6, 7 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap1AdditionalUVScale, { o, 1 }, 6, 7 ),
		test.row ( shape.setMeshSubsetMaterialEffectMap1AdditionalUVRotation, { o, 1, 0, 1, 180 } ),
		test.row ( shape.getMeshSubsetMaterialEffectMap1AdditionalUVRotation, { o, 1 }, 0, 1, test.approx ( 3.1415927 ) ),
		test.row ( shape.setMeshSubsetMaterialEffectMap0AdditionalUVOffset, { o, -1, 4, 5 } ),
	} )

	-- The first colour map's movie: the material's "Clip" on subset 0 (the override now is a pixel
	-- map), none on subset 1 or on a subset without material. "Clip" has no open stream: 0.
	test.run ( {
		test.row ( shape.getMeshSubsetMaterialEffectMap0MoviePlaybackProgress, { o, 0 }, 0 ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0MovieBufferingProgress, { o, 0 }, 0 ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0MoviePlaybackCursor, { o, 0 }, 0 ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0MoviePlaybackProgress, { o, 1 }, -1 ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0MoviePlaybackCursor, { o, 4 }, -1 ),
		test.row ( shape.getMeshSubsetMaterialEffectMap0MovieBufferingProgress, { empty, 0 }, -1 ),
		test.row ( shape.setMeshSubsetMaterialEffectMap0MovieTransparentColor, { o, 0, 1, 0, 1, 0.1 } ),
		test.row ( shape.setMeshSubsetMaterialEffectMap0MovieTransparentColor, { o, 0, 1, 0, 1, -0.1 } ),
		test.row ( shape.stopMeshSubsetMaterialEffectMap0Movie, { o, 0 } ),
		test.row ( shape.playMeshSubsetMaterialEffectMap0Movie, { o, 0 } ),
		test.row ( shape.playMeshSubsetMaterialEffectMap0Movie, { o, 1 } ),
		test.row ( shape.pauseMeshSubsetMaterialEffectMap0Movie, { o, 0 } ),
	} )

	-- Runtime meshes, culling, whole-mesh materials.
	test.run ( {
		test.row ( shape.createRuntimeMesh, { bad }, false ),
		test.row ( shape.createRuntimeMesh, { empty }, true ),
		test.row ( shape.getMeshName, { empty }, "Temporary resource" ),
		test.row ( shape.getMeshVertexCount, { empty }, 0 ),
		test.row ( shape.getMeshTriangleCount, { empty }, 0 ),
		test.row ( shape.enableMeshFrustumCulling, { flat, false } ),
		test.row ( shape.setMeshMaterial, { o, "Red" } ),
		test.row ( shape.getMeshSubsetMaterialName, { o, 1 }, "Red" ),
		test.row ( shape.setMeshMaterial, { o, "" } ),
		test.row ( shape.getMeshSubsetMaterialName, { o, 0 }, "" ),
		test.row ( shape.getMeshSubsetMaterialName, { o, 5 }, "" ),
		test.row ( shape.setMeshSubsetMaterial, { o, 0, "" } ),
		-- A skinned shape that follows o takes a runtime mesh: no skeleton now, its materials kept,
		-- and o's next pose no longer reaches it.
		test.row ( shape.addSkeletonCloneModifier, { spare, o } ),
		test.row ( shape.createRuntimeMesh, { spare }, true ),
		test.row ( shape.getMeshName, { spare }, "Temporary resource" ),
		test.row ( shape.getMeshSubsetCount, { spare }, 0 ),
		test.row ( shape.getSkeletonName, { spare }, "" ),
		test.row ( shape.getSkeletonJointCount, { spare }, 0 ),
		test.row ( shape.getMeshSubsetMaterialName, { spare, 0 }, "Red" ),
		test.row ( shape.setSkeletonJointCustomScale, { o, "arm", 1, 1, 1 } ),
	} )
	test.ok ( shape.getMesh ( empty ) ~= shape.getMesh ( empty ), "a new handle on each call" )
	test.eq ( shape.kMapTypeUnknown, 0 )
	test.eq ( shape.kCurveTypeCatmullRom, 3 )
	test.done ( )
end
