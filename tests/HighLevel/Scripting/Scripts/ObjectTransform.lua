function Tester.onInit ( )
	local h = test.object ( 1 )
	local other = test.object ( 2 )
	local r = math.sqrt ( 0.5 )
	local e = 1e-4
	local function near ( x, y, z ) return test.approx ( x, e ), test.approx ( y, e ), test.approx ( z, e ) end
	local rows = {
		-- Euler angles come back as they went; yaw turns the other way from the Euler y angle.
		test.row ( object.setRotation, { h, 30, 40, 50, object.kParentSpace } ),
		test.row ( object.getRotation, { h, object.kParentSpace }, near ( 30, 40, 50 ) ),
		test.row ( object.setRotationYPR, { h, 30, 0, 0, object.kParentSpace } ),
		test.row ( object.getRotation, { h, object.kParentSpace }, near ( 0, -30, 0 ) ),
		test.row ( object.setRotation, { h, 0, 90, 0, object.kParentSpace } ),
		test.row ( object.getXAxis, { h, object.kParentSpace }, near ( 0, 0, -1 ) ),
		test.row ( object.setRotationYPR, { h, 90, 0, 0, object.kParentSpace } ),
		test.row ( object.getDirection, { h, object.kParentSpace }, near ( 1, 0, 0 ) ),
		-- Axis-angle turns like the Euler angles; a null axis is no turn.
		test.row ( object.setRotationAxisAngle, { h, 0, 1, 0, 90, object.kParentSpace } ),
		test.row ( object.getRotation, { h, object.kParentSpace }, near ( 0, 90, 0 ) ),
		test.row ( object.setRotationAxisAngle, { h, 0, 0, 0, 90, object.kParentSpace } ),
		test.row ( object.getRotation, { h, object.kParentSpace }, near ( 0, 0, 0 ) ),
		-- Local space: along the object's own axes, from where it is.
		test.row ( object.setTranslation, { h, 1, 0, 0, object.kLocalSpace } ),
		test.row ( object.setTranslation, { h, 1, 0, 0, object.kLocalSpace } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 2, 0, 0 ) ),
		test.row ( object.getTranslation, { h, object.kLocalSpace }, 0, 0, 0 ),
		test.row ( object.getDirection, { h, object.kLocalSpace }, near ( 0, 0, -1 ) ),
		test.row ( object.getXAxis, { h, object.kLocalSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.resetTranslation, { h, object.kLocalSpace } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 2, 0, 0 ) ),
		-- Interpolation: a factor of 0 or below stays, one of 2 lands on the target.
		test.row ( object.translateTo, { h, 10, 0, 0, object.kParentSpace, 0 } ),
		test.row ( object.translateTo, { h, 10, 0, 0, object.kParentSpace, -1 } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 2, 0, 0 ) ),
		test.row ( object.translateTo, { h, 10, 0, 0, object.kParentSpace, 2 } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, 10, 0, 0 ),
		test.row ( object.rotateTo, { h, 0, 45, 0, object.kParentSpace, 2 } ),
		test.row ( object.getRotation, { h, object.kParentSpace }, near ( 0, 45, 0 ) ),
		-- An orbit moves the object and leaves its orientation.
		test.row ( object.resetRotation, { h, object.kParentSpace } ),
		test.row ( object.setTranslation, { h, 1, 0, 0, object.kParentSpace } ),
		test.row ( object.rotateAround, { h, 0, 0, 0, 0, 90, 0, object.kParentSpace } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 0, 0, 1 ) ),
		test.row ( object.getRotation, { h, object.kParentSpace }, near ( 0, 0, 0 ) ),
		test.row ( object.rotateAroundTo, { h, 0, 0, 0, 0, -90, 0, object.kParentSpace, 0 } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 1, 0, 0 ) ),
		-- Looking at its own position, with a negative factor, or with a factor that is no number
		-- changes nothing.
		test.row ( object.setTranslation, { h, 1, 0, 0, object.kParentSpace } ),
		test.row ( object.lookAt, { h, 1, 0, 0, object.kGlobalSpace, 1 } ),
		test.row ( object.lookAt, { h, 1, 0, 5, object.kGlobalSpace, -1 } ),
		test.row ( object.lookAt, { h, 5, 3, 0, object.kGlobalSpace, 0 / 0 } ),
		test.row ( object.getRotation, { h, object.kGlobalSpace }, near ( 0, 0, 0 ) ),
		-- Ahead along -Z: the same orientation in any space.
		test.row ( object.lookAt, { h, 1, 0, -10, object.kLocalSpace, 1 } ),
		test.row ( object.getDirection, { h, object.kGlobalSpace }, near ( 0, 0, -1 ) ),
		test.row ( object.getXAxis, { h, object.kGlobalSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.lookAt, { h, 2, 0, 0, object.kGlobalSpace, 1 } ),
		test.row ( object.getDirection, { h, object.kGlobalSpace }, near ( 1, 0, 0 ) ),
		-- Directions are never scaled; points are.
		test.row ( object.resetRotation, { h, object.kParentSpace } ),
		test.row ( object.setUniformScale, { h, 2 } ),
		test.row ( object.getScale, { h }, 2, 2, 2 ),
		test.row ( object.transformVector, { h, 1, 0, 0, object.kLocalSpace, object.kGlobalSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.transformPoint, { h, 1, 0, 0, object.kLocalSpace, object.kGlobalSpace }, near ( 3, 0, 0 ) ),
		test.row ( object.transformPoint, { h, 3, 0, 0, object.kGlobalSpace, object.kLocalSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.transformVector, { h, 1, 0, 0, 7, object.kGlobalSpace }, 1, 0, 0 ),
		test.row ( object.setScale, { h, 1, 2, 3 } ),
		test.row ( object.getScale, { h }, 1, 2, 3 ),
		-- A space other than the three (a number past them, below them, or no number) moves and turns
		-- the object along its own axes, as local space does; an orbit in it changes nothing.
		test.row ( object.setScale, { h, 1, 1, 1 } ),
		test.row ( object.setTranslation, { h, 0, 0, 0, object.kParentSpace } ),
		test.row ( object.setRotation, { h, 0, 90, 0, object.kParentSpace } ),
		test.row ( object.setTranslation, { h, 1, 0, 0, 5 } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 0, 0, -1 ) ),
		test.row ( object.translate, { h, 1, 0, 0, -3 } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 0, 0, -2 ) ),
		test.row ( object.translateTo, { h, 2, 0, 0, 0 / 0, 0.5 } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 0, 0, -3 ) ),
		test.row ( object.rotateAround, { h, 0, 0, 0, 0, 90, 0, 5 } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 0, 0, -3 ) ),
		test.row ( object.setRotation, { h, 0, 90, 0, 5 } ),
		test.row ( object.getXAxis, { h, object.kParentSpace }, near ( -1, 0, 0 ) ),
		-- Each family of turns, each at its own argument positions; a factor of 0.5 goes half way.
		test.row ( object.setTranslation, { h, 0, 0, 0, object.kParentSpace } ),
		test.row ( object.resetRotation, { h, object.kParentSpace } ),
		test.row ( object.rotate, { h, 0, 90, 0, object.kParentSpace } ),
		test.row ( object.getZAxis, { h, object.kParentSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.getYAxis, { h, object.kParentSpace }, near ( 0, 1, 0 ) ),
		test.row ( object.rotateYPR, { h, -90, 0, 0, object.kParentSpace } ),
		test.row ( object.getXAxis, { h, object.kParentSpace }, near ( -1, 0, 0 ) ),
		test.row ( object.rotateAxisAngle, { h, 0, 1, 0, 180, object.kParentSpace } ),
		test.row ( object.getXAxis, { h, object.kParentSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.rotateToYPR, { h, 90, 0, 0, object.kParentSpace, 0.5 } ),
		test.row ( object.getDirection, { h, object.kParentSpace }, near ( r, 0, -r ) ),
		test.row ( object.resetRotation, { h, object.kParentSpace } ),
		test.row ( object.rotateToAxisAngle, { h, 1, 0, 0, 90, object.kParentSpace, 0.5 } ),
		test.row ( object.getYAxis, { h, object.kParentSpace }, near ( 0, r, r ) ),
		-- Another object's placement, taken in parent space; local space takes nothing.
		test.row ( object.setTranslation, { other, 3, 4, 5, object.kParentSpace } ),
		test.row ( object.setRotation, { other, 0, 90, 0, object.kParentSpace } ),
		test.row ( object.matchTranslation, { h, other, object.kParentSpace } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 3, 4, 5 ) ),
		test.row ( object.matchRotation, { h, other, object.kParentSpace } ),
		test.row ( object.getXAxis, { h, object.kParentSpace }, near ( 0, 0, -1 ) ),
		test.row ( object.matchTranslation, { h, other, object.kLocalSpace } ),
		test.row ( object.matchRotation, { h, other, object.kLocalSpace } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 3, 4, 5 ) ),
		test.row ( object.getXAxis, { h, object.kParentSpace }, near ( 0, 0, -1 ) ),
		-- Looking ahead with +X as the up vector: Y turns to +X, X to -Y.
		test.row ( object.setTranslation, { h, 0, 0, 0, object.kParentSpace } ),
		test.row ( object.lookAtWithUp, { h, 0, 0, -10, 1, 0, 0, object.kGlobalSpace, 1 } ),
		test.row ( object.getYAxis, { h, object.kGlobalSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.getXAxis, { h, object.kGlobalSpace }, near ( 0, -1, 0 ) ),
		-- The deprecated interpolators: start, an ignored number, end, space, factor.
		test.row ( object.interpolateTranslation, { h, 0, 0, 0, 99, 10, 0, 0, object.kParentSpace, 0.5 } ),
		test.row ( object.getTranslation, { h, object.kParentSpace }, near ( 5, 0, 0 ) ),
		test.row ( object.interpolateRotation, { h, 0, 0, 0, 99, 0, 90, 0, object.kParentSpace, 0.5 } ),
		test.row ( object.getXAxis, { h, object.kParentSpace }, near ( r, 0, -r ) ),
	}
	test.run ( rows )
	test.done ( )
end
