function Tester.onInit ( )
	-- "Grid" is a loaded mesh: subset 0 has 4 vertices (position, normal, one texture set) at (0, 0, 0),
	-- (1, 0, 0), (1, 1, 0), (0, 1, 0), a 16-bit index buffer of 6 indices and one extra level of 3;
	-- subset 1 has 2 vertices of position and colour only, and no index buffer.
	local m = mesh.getResourceHandle ( "Grid" )
	local bad = test.handle ( 9999 )
	test.ok ( m, "found by its name as it is" )
	local rows = {
		test.row ( mesh.getResourceHandle, { "Nothing" }, nil ),
		test.row ( mesh.getSubsetCount, { m }, 2 ),
		test.row ( mesh.getSubsetCount, { bad }, 0 ),
		test.row ( mesh.getSubsetVertexCount, { m, 0 }, 4 ),
		test.row ( mesh.getSubsetVertexCount, { m, 2 }, 0 ),
		test.row ( mesh.getSubsetVertexCount, { m, -1 }, 0 ),
		test.row ( mesh.getSubsetIndexCount, { m, 0, 0 }, 6 ),
		test.row ( mesh.getSubsetIndexCount, { m, 0, 1 }, 3 ),
		test.row ( mesh.getSubsetIndexCount, { m, 0, 2 }, 0 ),
		test.row ( mesh.getSubsetIndexCount, { m, 1, 0 }, 0 ),
		test.row ( mesh.getSubsetLODCount, { m, 0 }, 2 ),
		test.row ( mesh.getSubsetLODCount, { m, 1 }, 0 ),
		-- The flag is read as a number: true is 0, static.
		test.row ( mesh.setSubsetVertexBufferDynamic, { m, 0, 1 } ),
		test.row ( mesh.isSubsetVertexBufferDynamic, { m, 0 }, true ),
		test.row ( mesh.setSubsetVertexBufferDynamic, { m, 0, true } ),
		test.row ( mesh.isSubsetVertexBufferDynamic, { m, 0 }, false ),
		test.row ( mesh.isSubsetVertexBufferDynamic, { m, 2 }, false ),
		test.row ( mesh.setSubsetIndexBufferDynamic, { m, 0, 1, 1 } ),
		test.row ( mesh.isSubsetIndexBufferDynamic, { m, 0, 1 }, true ),
		test.row ( mesh.isSubsetIndexBufferDynamic, { m, 0, 0 }, false ),
		test.row ( mesh.isSubsetIndexBufferDynamic, { m, 0, 2 }, false ),
		-- Unlocked buffers are neither read nor written.
		test.row ( mesh.setSubsetVertexPosition, { m, 0, 0, 5, 5, 5 } ),
		test.row ( mesh.getSubsetVertexPosition, { m, 0, 0 }, nil, nil, nil ),
		test.row ( mesh.setSubsetVertexNormal, { m, 0, 0, 5, 5, 5 } ),
		test.row ( mesh.getSubsetVertexNormal, { m, 0, 0 }, nil, nil, nil ),
		test.row ( mesh.setSubsetVertexTexCoord, { m, 0, 0, 0, 5, 5 } ),
		test.row ( mesh.getSubsetVertexTexCoord, { m, 0, 0, 0 }, nil, nil ),
		test.row ( mesh.setSubsetIndexValue, { m, 0, 0, 0, 5 } ),
		test.row ( mesh.getSubsetIndexValue, { m, 0, 0, 0 }, nil ),
		-- Locked: vertices and indices within their counts.
		test.row ( mesh.lockSubsetVertexBuffer, { m, 0, mesh.kLockReadWrite }, true ),
		test.row ( mesh.getSubsetVertexPosition, { m, 0, 1 }, 1, 0, 0 ),
		test.row ( mesh.setSubsetVertexPosition, { m, 0, 3, 7, 8, 9 } ),
		test.row ( mesh.getSubsetVertexPosition, { m, 0, 3 }, 7, 8, 9 ),
		test.row ( mesh.getSubsetVertexPosition, { m, 0, 4 }, nil, nil, nil ),
		test.row ( mesh.getSubsetVertexPosition, { m, 0, -1 }, nil, nil, nil ),
		test.row ( mesh.setSubsetVertexNormal, { m, 0, 2, 0, 0, 1 } ),
		test.row ( mesh.getSubsetVertexNormal, { m, 0, 2 }, 0, 0, 1 ),
		test.row ( mesh.setSubsetVertexTexCoord, { m, 0, 2, 0, 0.25, 0.75 } ),
		test.row ( mesh.getSubsetVertexTexCoord, { m, 0, 2, 0 }, 0.25, 0.75 ),
		test.row ( mesh.getSubsetVertexTexCoord, { m, 0, 2, 256 }, 0.25, 0.75 ),
		-- Sets the layout lacks, and sets above 2, are not there.
		test.row ( mesh.setSubsetVertexTexCoord, { m, 0, 2, 1, 5, 5 } ),
		test.row ( mesh.getSubsetVertexTexCoord, { m, 0, 2, 1 }, nil, nil ),
		test.row ( mesh.setSubsetVertexTexCoord, { m, 0, 2, 3, 5, 5 } ),
		test.row ( mesh.getSubsetVertexTexCoord, { m, 0, 2, 3 }, nil, nil ),
		test.row ( mesh.getSubsetVertexTexCoord, { m, 0, 2, 7 }, nil, nil ),
		test.row ( mesh.unlockSubsetVertexBuffer, { m, 0 } ),
		test.row ( mesh.getSubsetVertexPosition, { m, 0, 3 }, nil, nil, nil ),
		-- A layout without normals or texture coordinates.
		test.row ( mesh.lockSubsetVertexBuffer, { m, 1, mesh.kLockModeWrite }, true ),
		test.row ( mesh.setSubsetVertexNormal, { m, 1, 0, 1, 2, 3 } ),
		test.row ( mesh.getSubsetVertexNormal, { m, 1, 0 }, nil, nil, nil ),
		test.row ( mesh.setSubsetVertexTexCoord, { m, 1, 0, 0, 1, 2 } ),
		test.row ( mesh.getSubsetVertexTexCoord, { m, 1, 0, 0 }, nil, nil ),
		test.row ( mesh.setSubsetVertexPosition, { m, 1, 1, 4, 5, 6 } ),
		test.row ( mesh.getSubsetVertexPosition, { m, 1, 1 }, 4, 5, 6 ),
		test.row ( mesh.unlockSubsetVertexBuffer, { m, 1 } ),
		-- Indices: 16 bits keep the low 16 bits of the value.
		test.row ( mesh.lockSubsetIndexBuffer, { m, 0, 0, mesh.kLockReadWrite }, true ),
		test.row ( mesh.setSubsetIndexValue, { m, 0, 0, 5, 70000 } ),
		test.row ( mesh.getSubsetIndexValue, { m, 0, 0, 5 }, 4464 ),
		test.row ( mesh.getSubsetIndexValue, { m, 0, 0, 6 }, nil ),
		test.row ( mesh.getSubsetIndexValue, { m, 0, 0, -1 }, nil ),
		test.row ( mesh.unlockSubsetIndexBuffer, { m, 0, 0 } ),
		test.row ( mesh.lockSubsetIndexBuffer, { m, 0, 1, mesh.kLockModeRead }, true ),
		test.row ( mesh.getSubsetIndexValue, { m, 0, 1, 2 }, 2 ),
		test.row ( mesh.unlockSubsetIndexBuffer, { m, 0, 1 } ),
		test.row ( mesh.lockSubsetIndexBuffer, { m, 0, 2, mesh.kLockModeRead }, false ),
		test.row ( mesh.lockSubsetIndexBuffer, { m, 1, 0, mesh.kLockModeRead }, false ),
		-- Vertex counts whose 32-byte vertices would pass 32 bits, negatives included, are refused.
		test.row ( mesh.createSubsetVertexBuffer, { m, 1, -1 }, false ),
		test.row ( mesh.createSubsetVertexBuffer, { m, 1, 134217728 }, false ),
		test.row ( mesh.createSubsetVertexBuffer, { m, 5, 3 }, false ),
		test.row ( mesh.getSubsetVertexCount, { m, 1 }, 2 ),
		test.row ( mesh.addSubset, { bad }, false ),
	}
	test.run ( rows )

	-- A runtime mesh built by the script: a folded pair of triangles, faces at right angles sharing
	-- the corners (0, 0, 0) and (0, 1, 0).
	local o = test.object ( 1 )
	test.eq ( shape.createRuntimeMesh ( o ), true, "runtime mesh" )
	local r = shape.getMesh ( o )
	test.run ( {
		test.row ( mesh.addSubset, { r }, true ),
		test.row ( mesh.getSubsetCount, { r }, 1 ),
		test.row ( mesh.createSubsetVertexBuffer, { r, 0, 0 }, true ),
		test.row ( mesh.lockSubsetVertexBuffer, { r, 0, mesh.kLockModeWrite }, false ),
		test.row ( mesh.createSubsetVertexBuffer, { r, 0, 6 }, true ),
		test.row ( mesh.getSubsetVertexCount, { r, 0 }, 6 ),
		test.row ( mesh.lockSubsetVertexBuffer, { r, 0, mesh.kLockModeWrite }, true ),
	} )
	local points = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 0 }, { 0, 1, 0 }, { 0, 0, -1 } }
	for i, p in ipairs ( points ) do
		mesh.setSubsetVertexPosition ( r, 0, i - 1, p[1], p[2], p[3] )
	end
	local rows2 = { }
	for i, p in ipairs ( points ) do
		rows2[i] = test.row ( mesh.getSubsetVertexPosition, { r, 0, i - 1 }, p[1], p[2], p[3] )
	end
	test.run ( rows2 )
	mesh.unlockSubsetVertexBuffer ( r, 0 )

	-- Normals at 0 degrees stay flat; at 359 they blend with the other face at the shared corner;
	-- at 360 every vertex takes the average of the faces at its place.
	local function normal ( v )
		mesh.lockSubsetVertexBuffer ( r, 0, mesh.kLockModeRead )
		local x, y, z = mesh.getSubsetVertexNormal ( r, 0, v )
		mesh.unlockSubsetVertexBuffer ( r, 0 )
		return x, y, z
	end
	local h = 0.70710677
	mesh.computeSubsetVertexNormals ( r, 0, 0 )
	test.run ( {
		test.row ( normal, { 0 }, 0, 0, test.approx ( 1 ) ),
		test.row ( normal, { 3 }, test.approx ( -1 ), 0, 0 ),
	} )
	mesh.computeSubsetVertexNormals ( r, 0, 359 )
	test.run ( {
		test.row ( normal, { 0 }, test.approx ( -h ), 0, test.approx ( h ) ),
		test.row ( normal, { 1 }, 0, 0, test.approx ( 1 ) ),
	} )
	mesh.computeSubsetVertexNormals ( r, 0, 0 )
	mesh.computeSubsetVertexNormals ( r, 0, 360 )
	test.run ( {
		test.row ( normal, { 2 }, test.approx ( -h ), 0, test.approx ( h ) ),
		test.row ( normal, { 5 }, test.approx ( -1 ), 0, 0 ),
	} )
	mesh.computeSubsetVertexTangents ( r, 0 )
	mesh.updateBoundingVolumes ( r )

	-- A subset without a vertex buffer: normals, tangents and accessors do nothing.
	test.run ( {
		test.row ( mesh.addSubset, { r }, true ),
		test.row ( mesh.computeSubsetVertexNormals, { r, 1, 0 } ),
		test.row ( mesh.computeSubsetVertexNormals, { r, 1, 360 } ),
		test.row ( mesh.computeSubsetVertexTangents, { r, 1 } ),
		test.row ( mesh.lockSubsetVertexBuffer, { r, 1, mesh.kLockModeWrite }, false ),
		test.row ( mesh.getSubsetVertexPosition, { r, 1, 0 }, nil, nil, nil ),
		test.row ( mesh.removeSubset, { r, 1 } ),
		test.row ( mesh.removeSubset, { r, 1 } ),
		test.row ( mesh.getSubsetCount, { r }, 1 ),
		test.row ( mesh.destroySubsetVertexBuffer, { r, 0 } ),
		test.row ( mesh.getSubsetVertexCount, { r, 0 }, 0 ),
		test.row ( shape.getMeshVertexCount, { o }, 0 ),
	} )
	test.done ( )
end
